/* SAMPLE.C - the sample project's main program.
 *
 * Counts the lines, words and characters of the files named on the command
 * line and prints a checksum of each, computed by the assembler routine in
 * SAMPLEAS.ASM.
 */
#include <stdio.h>
#include <stdlib.h>
#include "sample.h"
#include "sampleio.h"

int main(int argc, char *argv[])
{
    struct counts total;
    int i, failed = 0;

    if (argc < 2) {
        fprintf(stderr, "usage: sample file...\n");
        return 1;
    }
    clear_counts(&total);
    for (i = 1; i < argc; i++) {
        struct counts one;
        if (count_file(argv[i], &one) != 0) {
            fprintf(stderr, "sample: can't read %s\n", argv[i]);
            failed = 1;
            continue;
        }
        print_counts(argv[i], &one);
        add_counts(&total, &one);
    }
    if (argc > 2)
        print_counts("total", &total);
    return failed;
}
