// The traced example of the make file writer: the 52 lines of MAIN.VFF it writes
// (comments off) for the sample project (support/sample_project.h). Shared by the
// writer's tests and the write-files screen test.
#pragma once

#include <string>
#include <vector>

namespace veldo::test {

// The make file of the traced example with comments off.
inline const std::vector<std::string> kTracedLines = {
    "*LIBAPPEND_SML    ",
    "",
    "#endstatements",
    "!E   MAIN",
    "!M   MAIN",
    "!LF1 MYLIB",
    "",
    "L1CO = cl /c", "L1M1 = /AS", "L1M2 = /AM", "L1M3 = /AL", "L1ND = ", "L1D = /Zi", "L1F1 = /W3", "L1F2 = ",
    "L1CC = cl",
    "L2CO = ml /c", "L2M1 = /Mx", "L2M2 = ", "L2M3 = ", "L2ND = ", "L2D = /Zi", "L2F1 = ", "L2F2 = ",
    "L2CC = ml",
    "LNCO = ", "LNM1 = ", "LNM2 = ", "LNM3 = ", "LNND = ", "LND = /CO", "LNF1 = /NOI", "LNF2 = ",
    "LNCC = link",
    "TNAMES = ",
    "        MAIN.obj&",
    "        UTIL.obj&",
    "        FAST.obj",
    "",
    "",
    "MAIN.obj: C:\\PROJ\\MAIN.c <stdio.h> util.h",
    "         $(L1CC) $(L1)  C:\\PROJ\\MAIN.c ",
    "",
    "UTIL.obj: C:\\PROJ\\UTIL.c",
    "         $(L1CC) $(L1)  C:\\PROJ\\UTIL.c ",
    "",
    "FAST.obj: C:\\PROJ\\FAST.asm",
    "         $(L2CC) $(L2)  C:\\PROJ\\FAST.asm ; ",
    "",
    "MAIN.exe: $(TNAMES)",
    "         $(LNCC)  $(LN)  @MAIN.LNK",
    "",
};

}  // namespace veldo::test
