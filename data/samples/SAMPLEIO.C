/* SAMPLEIO.C - reading a file and printing its counts. */
#include <stdio.h>
#include "sample.h"
#include "sampleio.h"

void clear_counts(struct counts *c)
{
    c->lines = c->words = c->chars = 0L;
    c->checksum = 0;
}

void add_counts(struct counts *to, const struct counts *from)
{
    to->lines += from->lines;
    to->words += from->words;
    to->chars += from->chars;
    to->checksum += from->checksum;
}

int count_file(const char *name, struct counts *c)
{
    unsigned char buffer[BUFFER_SIZE];
    FILE *fp;
    size_t n, i;
    int in_word = 0;

    clear_counts(c);
    fp = fopen(name, "rb");
    if (fp == NULL)
        return -1;
    while ((n = fread(buffer, 1, sizeof buffer, fp)) > 0) {
        for (i = 0; i < n; i++) {
            if (buffer[i] == '\n')
                c->lines++;
            if (IS_BLANK(buffer[i]))
                in_word = 0;
            else if (!in_word) {
                in_word = 1;
                c->words++;
            }
        }
        c->chars += (long)n;
        c->checksum += sum_bytes(buffer, (unsigned)n);
    }
    fclose(fp);
    return 0;
}

void print_counts(const char *name, const struct counts *c)
{
    printf("%8ld %8ld %8ld  %04X  %s\n",
           c->lines, c->words, c->chars, c->checksum, name);
}
