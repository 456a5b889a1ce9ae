wasm
obj
asm

-ms
-mm
-ml

-d1


Watcom: Language 2
The Watcom assembler: -ms, -mm,
-ml select the model, -d1 line
number information.
















