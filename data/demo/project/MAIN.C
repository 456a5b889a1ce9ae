/* MAIN.C: a small text statistics program, the demo project of VELDO-FORGE. */
#include <stdio.h>
#include "util.h"

int main(int argc, char *argv[])
{
    struct text_stats stats;
    FILE *fp;

    if (argc < 2) {
        printf("usage: wc file\n");
        return 1;
    }
    fp = fopen(argv[1], "r");
    if (fp == NULL) {
        printf("can't open %s\n", argv[1]);
        return 2;
    }
    count_text(fp, &stats);
    fclose(fp);
    printf("%ld lines, %ld words, %ld characters, checksum %04X\n",
           stats.lines, stats.words, stats.chars, sum_bytes(stats.sample, stats.sample_len));
    return 0;
}
