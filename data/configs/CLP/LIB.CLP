










Clipper: Librarian
Clipper has no librarian of its
own: leave these entries empty or
enter the librarian of the C
compiler used for extensions.















