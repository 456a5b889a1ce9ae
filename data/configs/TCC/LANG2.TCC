tasm
obj
asm

/d__SMALL__
/d__MEDIUM__
/d__LARGE__
/zn
/zi
/mx
/w2
Turbo C++: Language 2
The assembler. /d defines the
compiler's model symbol; /zi full
debug information, /zn none; /mx
keeps the case of public names.















