tcc
obj
c
-c
-ms
-mm
-ml

-v
-w
-O
Turbo C++: Language 1
The Turbo C++ command-line
compiler for C sources. -c
compiles without linking. Models:
-ms small, -mm medium, -ml large.
-v debug information, -w all
warnings, -O optimises jumps.













