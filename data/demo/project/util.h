/* util.h: the demo project's helpers, in C (util.c) and in assembler (fast.asm). */
#ifndef UTIL_H
#define UTIL_H

int square(int n);

/* fast.asm: the sum of the bytes of a zero-ended text. */
unsigned fast(char *text);

#endif
