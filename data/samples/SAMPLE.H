/* SAMPLE.H - the counts kept for each file. */
#ifndef SAMPLE_H
#define SAMPLE_H

#define BUFFER_SIZE 512

#define IS_BLANK(ch) ((ch) == ' ' || (ch) == '\t' || (ch) == '\r' || (ch) == '\n')

struct counts {
    long lines;
    long words;
    long chars;
    unsigned checksum;
};

/* SAMPLEAS.ASM: the sum of n bytes, modulo 65536. */
unsigned sum_bytes(const unsigned char *bytes, unsigned n);

#endif
