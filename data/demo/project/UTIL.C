/* UTIL.C: counting helpers of the demo project. */
#include <ctype.h>
#include "util.h"

void count_text(FILE *fp, struct text_stats *stats)
{
    int c, in_word = 0;

    stats->lines = stats->words = stats->chars = 0;
    stats->sample_len = 0;
    while ((c = getc(fp)) != EOF) {
        stats->chars++;
        if (stats->sample_len < sizeof stats->sample)
            stats->sample[stats->sample_len++] = (unsigned char)c;
        if (c == '\n')
            stats->lines++;
        if (isspace(c))
            in_word = 0;
        else if (!in_word) {
            in_word = 1;
            stats->words++;
        }
    }
}
