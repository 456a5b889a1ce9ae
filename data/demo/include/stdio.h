/* stdio.h: the demo's standard header, what the demo project takes from bcc's DOS
   C library. It lies in the demo's include directory C:\INCLUDE, which the demo's
   template names for the dependency scan; the compile command's -I../include puts
   the same directory before bcc's own headers, so the header the make file's
   dependency line names is the one bcc reads. */
#ifndef _STDIO_H
#define _STDIO_H

int printf(const char *format, ...);

#endif
