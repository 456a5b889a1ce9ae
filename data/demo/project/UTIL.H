/* UTIL.H: counting helpers of the demo project. */
#ifndef UTIL_H
#define UTIL_H

#include <stdio.h>

struct text_stats {
    long lines, words, chars;
    unsigned char sample[64];
    unsigned sample_len;
};

void count_text(FILE *fp, struct text_stats *stats);

/* FAST.ASM */
unsigned sum_bytes(const unsigned char *p, unsigned n);

#endif
