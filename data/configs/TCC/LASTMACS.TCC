tcc
-c
-ms
-mm
-ml

-v
-w
-O
obj
c
tasm

/d__SMALL__
/d__MEDIUM__
/d__LARGE__
/zn
/zi
/mx
/w2
obj
asm
tcc
-c
-ms
-mm
-ml

-v
-w
-O
obj
cpp
tlink





/v
/c
/m
exe
obj
tlib






/C
/E
lib
obj
