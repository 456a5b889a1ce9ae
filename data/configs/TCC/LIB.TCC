tlib
lib
obj






/C
/E
Turbo C++: Librarian
The librarian: +name adds, -+name
replaces. /C case-sensitive, /E
extended dictionary.
















