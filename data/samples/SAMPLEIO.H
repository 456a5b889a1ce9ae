/* SAMPLEIO.H - reading and printing the counts (SAMPLEIO.C). */
#ifndef SAMPLEIO_H
#define SAMPLEIO_H

#include "sample.h"

void clear_counts(struct counts *c);
void add_counts(struct counts *to, const struct counts *from);
int count_file(const char *name, struct counts *c);
void print_counts(const char *name, const struct counts *c);

#endif
