/* util.c: the demo project's C helper. */
#include "util.h"

int square(int n)
{
    return n * n;
}
