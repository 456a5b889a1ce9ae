masm
obj
asm





/Zi
/Mx

Clipper: Language 3
The assembler for assembly
language extensions. /Mx keeps the
case of public names; /Zi debug
information.















