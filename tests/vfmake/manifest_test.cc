// The dialect's lines one by one, and the macro references, on small texts.
#include "vfmake/manifest.h"

#include <gtest/gtest.h>

#include "vfmake/macros.h"

namespace vfmake {
namespace {

TEST(ManifestTest, LinesThatAreNotOfTheDialectNameTheirLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"#endstatements\n*STACK 4096\n", "M.VFF:2: unknown statement \"*STACK 4096\""},
      {"*COMPILER_RESPONSE_4\n", "M.VFF:1: unknown statement \"*COMPILER_RESPONSE_4\""},
      {"*LIBAPPEND_SMLX\n", "M.VFF:1: a *LIBAPPEND_ statement takes three letters"},
      {"#include <x>\n", "M.VFF:1: unknown line \"#include <x>\""},
      {"!LF4 X.LIB\n", "M.VFF:1: a \"!LF\" line names memory model 1, 2 or 3"},
      {"!X   MAIN\n", "M.VFF:1: unknown response-file line \"!X   MAIN\""},
      {"\n         cl x.c\n", "M.VFF:2: a command line outside an action block"},
      {"X.obj: X.c\n   cl x.c\n\n   cl y.c\n", "M.VFF:4: a command line outside an action block"},
      {"just words\n", "M.VFF:1: cannot read this line: \"just words\""},
      {": X.c\n", "M.VFF:1: a dependency line without a target"},
  };
  for (const Case& c : cases) {
    veldo::Result<Manifest> m = ParseManifest("M.VFF", c.text);
    EXPECT_FALSE(m.ok()) << c.text;
    EXPECT_EQ(m.message(), c.message) << c.text;
  }
}

// One text with CRLF ends holds each kind of line, so it also checks that a construct ends where
// the next begins: AFTER must not be drawn into LIST, whose last line has no "&".
TEST(ManifestTest, LineKindsAndContinuations) {
  const std::string text =
      "; a comment\r\n"
      "*LCMND IS tlib /C   \r\n"
      "\r\n"
      "#endstatements\r\n"
      "!D   MAIN\r\n"
      "!LF2 \r\n"
      "EMPTY = \r\n"
      "LIST = a.obj&\r\n"
      "  b.obj  &\r\n"
      "  c.obj\r\n"
      "AFTER = x\r\n"
      "C:\\LIB\\X.lib: C:\\SRC\\X.c  <a.h>\r\n"
      "\tcl X.c\r\n"
      "   ; a comment inside a block\r\n"
      "   link X\r\n"
      "Y.obj:\r\n";
  veldo::Result<Manifest> m = ParseManifest("M.VFF", text);
  ASSERT_TRUE(m.ok()) << m.message();
  EXPECT_EQ(m->librarian_command, "tlib /C");
  EXPECT_EQ(m->def_name, "MAIN");
  // Index 1 is model 2; a "!LF2" line that names nothing is accepted and leaves its list empty.
  EXPECT_TRUE(m->libraries[1].empty());
  EXPECT_EQ(m->macros.at("EMPTY"), "");
  // The "&" is dropped and the pieces are joined by one blank, whether or not a blank stood before
  // the "&" and however far the next line is indented.
  EXPECT_EQ(m->macros.at("LIST"), "a.obj b.obj c.obj");
  EXPECT_EQ(m->macros.at("AFTER"), "x");
  ASSERT_EQ(m->blocks.size(), 2u);
  // The colon of the drive letter does not end the target; the one after X.lib does.
  EXPECT_EQ(m->blocks[0].target, "C:\\LIB\\X.lib");
  EXPECT_EQ(m->blocks[0].dependents, (std::vector<std::string>{"C:\\SRC\\X.c", "<a.h>"}));
  // The comment between the two commands is neither a command nor the end of the block.
  ASSERT_EQ(m->blocks[0].commands.size(), 2u);
  EXPECT_EQ(m->blocks[0].commands[1].text, "link X");
  // Counts lines of the file, with comments, blanks and continuations included, so that messages
  // point at the right place.
  EXPECT_EQ(m->blocks[0].commands[1].line, 15);
  EXPECT_TRUE(m->blocks[1].dependents.empty());
}

// $(L1) is put together from L1CO, the L1M line of the model, L1ND or L1D, then L1F1 and L1F2.
// Model 3 with debug gives "-c -ml -g -w". Empty parts leave no blank behind, so $(LN) for model 1
// is just "/c".
TEST(MacrosTest, ReferencesExpandForTheModelAndDebugChosen) {
  const std::string text =
      "*LIBAPPEND_S L    \n#endstatements\n"
      "L1CO = -c\nL1M1 = -ms\nL1M2 = -mm\nL1M3 = -ml\nL1ND = -O\nL1D = -g\nL1F1 = \nL1F2 = -w\nL1CC = cc\n"
      "LNCO = \nLNM1 = \nLNM2 = \nLNM3 = \nLNND = \nLND = /v\nLNF1 = /c\nLNF2 = \nLNCC = tlink\n"
      "LIBNAME = MYLIB\nWHO = $(LIBNAME)\nLOOP = $(LOOP)\n";
  veldo::Result<Manifest> m = ParseManifest("M.VFF", text);
  ASSERT_TRUE(m.ok()) << m.message();
  struct Case {
    std::string text;
    BuildChoice choice;
    std::string expanded;  // or the failure
    bool ok = true;
  };
  // Blanks outside a reference are kept, as the two before x.c show. $(who) finds WHO without
  // regard to case and then expands the $(LIBNAME) inside it.
  const std::vector<Case> cases = {
      {"$(L1CC) $(L1)  x.c", {1, false}, "cc -c -ms -O -w  x.c"},
      {"$(L1CC) $(L1)  x.c", {3, true}, "cc -c -ml -g -w  x.c"},
      {"$(LNCC) $(LN) @M.LNK", {1, false}, "tlink /c @M.LNK"},
      {"$(LNCC) $(LN) @M.LNK", {2, true}, "tlink /v /c @M.LNK"},
      {"$(*LIBNAME).lib", {1, false}, "MYLIBS.lib"},
      {"$(*LIBNAME).lib", {2, false}, "MYLIB.lib"},  // a blank letter adds nothing
      {"$(*LIBNAME).lib", {3, false}, "MYLIBL.lib"},
      {"$(who)", {1, false}, "MYLIB"},
      {"$(NOPE)", {1, false}, "undefined macro $(NOPE)", false},
      {"$(LOOP)", {1, false}, "$(LOOP) refers to itself", false},
      {"$(L1", {1, false}, "a macro reference without its \")\": $(L1", false},
  };
  for (const Case& c : cases) {
    veldo::Result<std::string> got = Macros(*m, c.choice).Expand(c.text);
    EXPECT_EQ(got.ok(), c.ok) << c.text;
    // One field serves both outcomes: the expanded text, or the message when ok is false.
    EXPECT_EQ(got.ok() ? *got : got.message(), c.expanded) << c.text;
  }
}

}  // namespace
}  // namespace vfmake
