tcc
obj
cpp
-c
-ms
-mm
-ml

-v
-w
-O
Turbo C++: Language 3
The same compiler for C++ sources
(.cpp). Switches as Language 1.

















