wcc
obj
c

-ms
-mm
-ml
-ox
-d2
-w3
-zq
Watcom: Language 1
The Watcom C compiler: compiles
only (wcl would also link).
Models: -ms small, -mm medium, -ml
large.
-ox full optimisation, -d2 full
debug information for the
debugger. -w3 warning level 3,
-zq quiet.











