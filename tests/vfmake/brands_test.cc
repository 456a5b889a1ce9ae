// The twelve brands' project macros (data/configs): the make file the generator
// writes for each gives, with -n, the command lines that brand's tools take: the
// compile-only switch where the tool needs one, the model's switches, the source
// last, the assemblers that prompt for more files ended by ";", and the linker's
// objects, executable, map and libraries through its response file.
#include <gtest/gtest.h>

#include "tests/vfmake/vfmake_fixture.h"

namespace vfmake::test {
namespace {

using BrandsTest = VfmakeProject;

// Each case writes the brand's make file afresh and runs vfmake on it twice with -n, so the tools
// are never started and only the printed lines are compared. The first run names no model and gets
// model 1 without debug, and its whole list must match. The second asks for model 3 with debug.
TEST_F(BrandsTest, EachBrandsCommandLinesAreWhatItsToolsTake) {
  struct Case {
    std::string ext;
    std::vector<std::string> sources;
    // Copied into the setup record before the make file is written. With 1 the expected assembler
    // line ends in " ;", as in "masm /Mx C:\PROJ\FAST.asm ;"; with 0 it ends at the source. MIX
    // lists no assembler source, so its 0 shows in no line.
    int asm_semicolon;
    std::vector<std::string> model1;  // -n
    std::string large_debug;          // the first line with -m 3 -g
  };
  // Commands are expected in the order of the sources, with the link last. Names go in as MAIN.C
  // and come back as C:\PROJ\MAIN.c. For BCC, model 1 gives "-ms -v-" and model 3 with debug gives
  // "-ml -v".
  const std::vector<Case> cases = {
      {"BCC", {"MAIN.C", "FAST.ASM", "UTIL.CPP"}, 1,
       {"bcc -c -ms -v- -w -O1 C:\\PROJ\\MAIN.c", "tasm /d__SMALL__ /zn /mx /w2 C:\\PROJ\\FAST.asm ;",
        "bcc -c -ms -v- -w -O1 C:\\PROJ\\UTIL.cpp", "tlink /c /m @MAIN.LNK"},
       "bcc -c -ml -v -w -O1 C:\\PROJ\\MAIN.c"},
      {"CLP", {"MAIN.PRG", "UTIL.C", "FAST.ASM"}, 1,
       {"clipper /m /l /n /w C:\\PROJ\\MAIN.prg", "cl /c /AL /Oalt /Zl /Gs /FPa C:\\PROJ\\UTIL.c",
        "masm /Mx C:\\PROJ\\FAST.asm ;", "rtlink @MAIN.LNK"},
       "clipper /m /b /n /w C:\\PROJ\\MAIN.prg"},
      {"DEM", {"MAIN.C", "FAST.ASM"}, 0,
       {"occ -c -ms -g- -w -O C:\\PROJ\\MAIN.c", "oasm -ms -w C:\\PROJ\\FAST.asm", "olink -m @MAIN.LNK"},
       "occ -c -ml -g -w -O C:\\PROJ\\MAIN.c"},
      {"MIX", {"MAIN.C", "UTIL.C"}, 0,
       {"pc C:\\PROJ\\MAIN.c", "pc C:\\PROJ\\UTIL.c", "pcl @MAIN.LNK"},
       "pc /t C:\\PROJ\\MAIN.c"},
      {"MNX", {"MAIN.C", "FAST.ASM"}, 0,
       {"cc C:\\PROJ\\MAIN.c", "as C:\\PROJ\\FAST.asm", "ln -lc @MAIN.LNK"},
       "cc +C +D -n C:\\PROJ\\MAIN.c"},
      {"MS6", {"MAIN.C", "FAST.ASM"}, 1,
       {"cl /c /AS /Ox /W3 /G2 C:\\PROJ\\MAIN.c", "masm /DM_I86SM /Mx /W2 C:\\PROJ\\FAST.asm ;",
        "link /NOI /NOE /MAP @MAIN.LNK"},
       "cl /c /AL /Zi /Od /W3 /G2 C:\\PROJ\\MAIN.c"},
      {"MS7", {"MAIN.C", "FAST.ASM", "UTIL.CPP"}, 0,
       {"cl /c /AS /Ox /W3 /G2 C:\\PROJ\\MAIN.c", "ml /c /DM_I86SM /Cx /W2 C:\\PROJ\\FAST.asm",
        "cl /c /AS /Ox /W3 /G2 C:\\PROJ\\UTIL.cpp", "link /NOI /NOE /MAP @MAIN.LNK"},
       "cl /c /AL /Zi /Od /W3 /G2 C:\\PROJ\\MAIN.c"},
      {"SDK", {"MAIN.C", "FAST.ASM"}, 1,
       {"cl /c /AS /Ox /Gsw /Zp /W3 C:\\PROJ\\MAIN.c", "masm /DM_I86SM /Mx /W2 C:\\PROJ\\FAST.asm ;",
        "link /NOD /NOE /AL:16 @MAIN.LNK"},
       "cl /c /AL /Zi /Od /Gsw /Zp /W3 C:\\PROJ\\MAIN.c"},
      {"TC2", {"MAIN.C", "FAST.ASM"}, 1,
       {"tcc -c -ms -w -G -O C:\\PROJ\\MAIN.c", "tasm /d__SMALL__ /mx C:\\PROJ\\FAST.asm ;", "tlink /c /m @MAIN.LNK"},
       "tcc -c -ml -v -y -w -G -O C:\\PROJ\\MAIN.c"},
      {"TCC", {"MAIN.C", "FAST.ASM", "UTIL.CPP"}, 1,
       {"tcc -c -ms -w -O C:\\PROJ\\MAIN.c", "tasm /d__SMALL__ /zn /mx /w2 C:\\PROJ\\FAST.asm ;",
        "tcc -c -ms -w -O C:\\PROJ\\UTIL.cpp", "tlink /c /m @MAIN.LNK"},
       "tcc -c -ml -v -w -O C:\\PROJ\\MAIN.c"},
      {"WAT", {"MAIN.C", "FAST.ASM", "UTIL.CPP"}, 0,
       {"wcc -ms -ox -w3 -zq C:\\PROJ\\MAIN.c", "wasm -ms C:\\PROJ\\FAST.asm", "wpp -ms -ox -w3 -zq C:\\PROJ\\UTIL.cpp",
        "wlink option map option quiet @MAIN.LNK"},
       "wcc -ml -d2 -w3 -zq C:\\PROJ\\MAIN.c"},
      {"ZOR", {"MAIN.C", "FAST.ASM", "UTIL.CPP"}, 1,
       {"ztc -c -ms -o C:\\PROJ\\MAIN.c", "masm /DM_I86SM /Mx C:\\PROJ\\FAST.asm ;", "ztc -c -ms -o C:\\PROJ\\UTIL.cpp",
        "blink /NOI /MAP @MAIN.LNK"},
       "ztc -c -ml -g C:\\PROJ\\MAIN.c"},
  };
  // Sources that only some cases list: MAIN.PRG for CLP, UTIL.CPP for BCC, MS7, TCC, WAT and ZOR.
  // Nothing in the loop removes them, so writing them once is enough.
  Put("PROJ/MAIN.PRG", "? 'main'\r\n");
  Put("PROJ/UTIL.CPP", "int u;\r\n");
  for (const Case& c : cases) {
    // Without this, a Generate that wrote nothing would leave the previous brand's make file to be
    // read in its place.
    std::filesystem::remove(Host("PROJ/MAIN.VFF"));
    UseBrand(c.ext);
    // Assigned in each case, 0 included, so that CLP's 1 cannot carry over to DEM.
    setup_.asm_semicolon = c.asm_semicolon;
    Generate(c.sources);
    const Ran ran = Vfmake({"-n"});
    EXPECT_EQ(ran.status, kBuilt) << c.ext << "\n" << ran.err;
    EXPECT_EQ(Lines(ran.out), c.model1) << c.ext;
    const Ran large = Vfmake({"-n", "-m", "3", "-g"});
    // An ASSERT, because front() on an empty list is undefined; a failure here also ends the test
    // for the brands that follow.
    ASSERT_FALSE(large.out.empty()) << c.ext << "\n" << large.err;
    // Only the compile of the first source is compared, so the debug switches of the assembler and
    // linker are not covered here.
    EXPECT_EQ(Lines(large.out).front(), c.large_debug) << c.ext;
  }
}

}  // namespace
}  // namespace vfmake::test
