wlib
lib
obj






-b -c
-n
Watcom: Librarian
The Watcom librarian: +name adds,
-+name replaces. -b no backup
file, -c case-sensitive names, -n
always a new library.















