rtlink
exe
obj








Clipper: Linker
The Clipper linker. It takes its
objects and libraries from the
linker response file (FILE and LIB
commands, or the positional form
of the ordinary linker). Link with
CLIPPER.LIB and EXTEND.LIB.













