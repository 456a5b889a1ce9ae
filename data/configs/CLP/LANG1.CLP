clipper
obj
prg
/m



/l
/b
/n
/w
Clipper: Language 1
The Clipper compiler: .prg
programs to .obj files.
/m compiles only this module, not
the ones it calls. There are no
memory models: Clipper code is
large model.
/b puts in debugger information,
/l leaves out line numbers.
/n: no implicit start procedure,
/w: warnings on undeclared names.









