/* CTYPE.H: the demo compiler's character classes, cut down to what the demo
   project uses. VELDO-FORGE finds it in C:\INCLUDE, the directory that the demo's
   template names for headers. */
#ifndef _CTYPE_H
#define _CTYPE_H

int isspace(int c);

#endif
