/* STDIO.H: the demo compiler's standard input and output header, cut down to
   what the demo project uses. VELDO-FORGE finds it in C:\INCLUDE, the directory
   that the demo's template names for headers. */
#ifndef _STDIO_H
#define _STDIO_H

#define EOF (-1)
#ifndef NULL
#define NULL ((void *)0)
#endif

typedef struct _iobuf FILE;

FILE *fopen(const char *name, const char *mode);
int fclose(FILE *fp);
int getc(FILE *fp);
int printf(const char *format, ...);

#endif
