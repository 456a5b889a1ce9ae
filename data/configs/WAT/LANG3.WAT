wpp
obj
cpp

-ms
-mm
-ml
-ox
-d2
-w3
-zq
Watcom: Language 3
The Watcom C++ compiler for .cpp
sources. Switches as Language 1.

















