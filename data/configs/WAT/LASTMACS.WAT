wcc

-ms
-mm
-ml
-ox
-d2
-w3
-zq
obj
c
wasm

-ms
-mm
-ml

-d1


obj
asm
wpp

-ms
-mm
-ml
-ox
-d2
-w3
-zq
obj
cpp
wlink





debug all
option map
option quiet
exe
obj
wlib






-b -c
-n
lib
obj
