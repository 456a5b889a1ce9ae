cl
obj
c
/c
/AL
/AL
/AL
/Oalt
/Zi
/Zl /Gs /FPa

Clipper: Language 2
The C compiler for Extend System
functions. They must be large
model (/AL) whatever model is
chosen. /Zl leaves out default
library names, /Gs no stack
checks, /FPa the alternate math.
/c compiles without linking.












