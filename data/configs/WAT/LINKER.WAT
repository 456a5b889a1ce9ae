wlink
exe
obj





debug all
option map
option quiet
Watcom: Linker
The Watcom linker. It takes
directives: debug all keeps all
debug information, option map
writes a map, option quiet keeps
it silent. Objects and libraries
come from the linker response
file (file and library lines).












