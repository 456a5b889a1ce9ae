/* main.c: the demo project of VELDO-FORGE, a DOS .COM program for bcc and nasm.
   It prints one line with what util.c and fast.asm computed, and returns 0, which
   DOS gives the batch file as ERRORLEVEL. */
#include <stdio.h>
#include "util.h"

int main()
{
    static char name[] = "VELDO-FORGE";

    printf("Hello from the %s demo: 7 squared is %d, the bytes of the name add up to %u\n",
           name, square(7), fast(name));
    return 0;
}
