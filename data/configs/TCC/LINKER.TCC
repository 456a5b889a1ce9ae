tlink
exe
obj





/v
/c
/m
Turbo C++: Linker
The linker, reading the linker
response file (C0S/CS, C0M/CM or
C0L/CL by model). /v debug
information, /c case significant
names, /m map with public names.














