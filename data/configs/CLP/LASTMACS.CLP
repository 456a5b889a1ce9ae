clipper
/m



/l
/b
/n
/w
obj
prg
cl
/c
/AL
/AL
/AL
/Oalt
/Zi
/Zl /Gs /FPa

obj
c
masm





/Zi
/Mx

obj
asm
rtlink








exe
obj











