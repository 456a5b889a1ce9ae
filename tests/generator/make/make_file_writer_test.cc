/*
 * Drives the make file writer from its inputs to the finished file: a test changes the fixture's
 * setup, picks, names or template, calls Write(), and compares lines of PROJ/MAIN.VFF on a
 * temporary drive. Lines are compared whole, blanks included, and several tests compare a run of
 * them so that order and stray additions show too. The fixture's fields carry over from one
 * Write() to the next within a test, so later steps build on earlier settings. WriterMacrosTest
 * needs no drive and checks how macro text is cut into fields.
 */
#include "generator/make/make_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/sample_project.h"
#include "tests/generator/make/make_file_writer_traced_example.h"

namespace veldo {
namespace {

using K = DirectiveKind;

using testing::kSampleMacroLines;
using test::kTracedLines;

class MakeFileWriterTest : public testing::SampleDrive {
 protected:
  void SetUp() override {
    SampleDrive::SetUp();
    setup_ = testing::SampleWriterSetup();
    setup_.model_letters = 1;
    setup_.lib_deps_obj = 1;
    setup_.asm_semicolon = 1;
    // Entry 0 of a model is its name, not a library: it yields the letter in *LIBAPPEND_SML and no
    // !LF line. Libraries start at entry 1, so the file has !LF1 MYLIB but no !LF1 SMALL.
    SetSlot(setup_.model_libs[0][0], "SMALL");
    SetSlot(setup_.model_libs[0][1], "MYLIB");
    SetSlot(setup_.model_libs[1][0], "MEDIUM");
    SetSlot(setup_.model_libs[2][0], "LARGE");
    LoadDefaultTemplate(&tmpl_);
    tmpl_.include_dir = "C:\\INC";
    picked_ = testing::SamplePicked();
    names_ = testing::SampleNames();
    PutSampleProject();
  }

  void Pick(const std::string& path) { picked_.Append({path, PickedFileName(path)}); }
  void PutMacros(const std::string& rel, const std::vector<std::string>& lines) { Put(rel, CrLf(lines)); }

  // Builds the inputs from the fields as they stand, so a change counts from the next call on.
  MakeFileResult Write() {
    return WriteMakeFile(
        ProjectInputsOf(setup_, local_, veldo_dir_, picked_, tmpl_, names_, OmitFlags{omit_opath_, omit_epath_}),
        nullptr);
  }
  // The make file's lines, after checking that every line ends in CR LF.
  std::vector<std::string> Lines(const std::string& rel = "PROJ/MAIN.VFF") {
    // Text after the last CR LF is left out of the result and recorded as a failure. EXPECT is
    // used because the ASSERT macros don't work in a function that returns a value.
    std::string text = Get(rel);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "last line without CR LF";
      if (end == std::string::npos) break;
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  bool HasLine(const std::string& line) {
    auto lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  SetupRecord setup_{};
  TemplateState tmpl_;
  PickedFileList picked_;
  OutputNames names_;
  bool local_ = false;
  std::string veldo_dir_;
  bool omit_opath_ = false, omit_epath_ = false;
};

TEST_F(MakeFileWriterTest, TracedExampleByteForByte) {
  MakeFileResult r = Write();
  ASSERT_TRUE(r.outcome.ok()) << r.outcome.message();
  EXPECT_FALSE(r.missing_headers);
  EXPECT_EQ(kTracedLines.size(), 52u);
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), CrLf(kTracedLines));
}

TEST_F(MakeFileWriterTest, TracedExampleWithComments) {
  setup_.makefile_comments = 1;
  ASSERT_TRUE(Write().outcome.ok());
  // Models 2 and 3 hold just their names, so their headings stand with no !LF line below. In
  // TNAMES each object but the last ends in &, which continues the list.
  const std::vector<std::string> expected = {
      "; Tell VF what mem model letters to append to library names.",
      "*LIBAPPEND_SML    ",
      "",
      "; This keeps VF from reading the whole make file twice.",
      "#endstatements",
      "; EXE name for linker response file.",
      "!E   MAIN",
      "; Name of map file for linker response file.",
      "!M   MAIN",
      "; Library names for linker response file: mem model 1.",
      "!LF1 MYLIB",
      "; Library names for linker response file: mem model 2.",
      "; Library names for linker response file: mem model 3.",
      "",
      "",
      "; Define your macros.",
      "L1CO = cl /c", "L1M1 = /AS", "L1M2 = /AM", "L1M3 = /AL", "L1ND = ", "L1D = /Zi", "L1F1 = /W3", "L1F2 = ",
      "L1CC = cl",
      "L2CO = ml /c", "L2M1 = /Mx", "L2M2 = ", "L2M3 = ", "L2ND = ", "L2D = /Zi", "L2F1 = ", "L2F2 = ",
      "L2CC = ml",
      "LNCO = ", "LNM1 = ", "LNM2 = ", "LNM3 = ", "LNND = ", "LND = /CO", "LNF1 = /NOI", "LNF2 = ",
      "LNCC = link",
      "",
      "; The dependents for the linker or librarian.",
      "TNAMES = ",
      "        MAIN.obj&",
      "        UTIL.obj&",
      "        FAST.obj",
      "",
      "",
      "; Compiler Action Blocks.",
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
      "",
      "; Linker action block.",
      "",
      "MAIN.exe: $(TNAMES)",
      "         $(LNCC)  $(LN)  @MAIN.LNK",
      "",
  };
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), CrLf(expected));
}

// With no picks the macros of both languages and the linker are left out, yet the empty TNAMES and
// the link block stay. A picked header then counts as an object to link, which brings the LN
// macros back, but it gets neither a compile block nor the L1 macros.
TEST_F(MakeFileWriterTest, NoPickedFilesAndAPickedHeader) {
  picked_.Clear();
  ASSERT_TRUE(Write().outcome.ok());
  std::vector<std::string> lines = Lines();
  const std::vector<std::string> tail = {"TNAMES = ", "", "", "MAIN.exe: $(TNAMES)",
                                         "         $(LNCC)  $(LN)  @MAIN.LNK", ""};
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - tail.size(), lines.end()), tail);
  for (const char* macro : {"L1CC = cl", "L2CC = ml", "LNCC = link"}) EXPECT_FALSE(HasLine(macro)) << macro;

  Pick("C:\\PROJ\\UTIL.H");
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_TRUE(HasLine("        UTIL.obj"));
  EXPECT_TRUE(HasLine("LNCC = link"));
  EXPECT_FALSE(HasLine("L1CC = cl"));
  for (const std::string& l : Lines()) EXPECT_NE(l.rfind("UTIL.obj:", 0), 0u) << l;
}

// The path is cut at its first point, here the one in MY.DIR, so C:\MY.DIR\MAIN.C becomes C:\MY
// plus .c. The object still gets its base from the file name, and util.h shows that the scan read
// the real file.
TEST_F(MakeFileWriterTest, PointInADirectoryCutsThePath) {
  picked_.Clear();
  Pick("C:\\MY.DIR\\MAIN.C");
  Put("MY.DIR/MAIN.C", "#include \"util.h\"\r\n");
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_TRUE(HasLine("MAIN.obj: C:\\MY.c util.h"));
  EXPECT_TRUE(HasLine("         $(L1CC) $(L1)  C:\\MY.c "));
}

struct LibraryCase {
  const char* exe_dir;
  bool omit_epath;
  const char* epath_line;  // "" = none
  const char* target;
};

TEST_F(MakeFileWriterTest, LibraryBuilds) {
  setup_.target_kind = 2;
  // Object dependents off makes the compile blocks name the library as target; the header scan off
  // leaves the source as their sole dependent.
  setup_.lib_deps_obj = 0;
  setup_.multi_deps = 0;
  const LibraryCase cases[] = {
      {"C:\\LIB", false, "*EPATH IS C:\\LIB", "C:\\LIB\\$(*LIBNAME).lib"},
      {"C:\\LIB\\", false, "*EPATH IS C:\\LIB\\", "C:\\LIB\\$(*LIBNAME).lib"},
      {"  C:\\LIB ", false, "*EPATH IS   C:\\LIB ", "C:\\LIB\\$(*LIBNAME).lib"},
      {"C:\\LIB", true, "", "$(*LIBNAME).lib"},
      {"", false, "", "$(*LIBNAME).lib"},
  };
  for (const LibraryCase& c : cases) {
    SCOPED_TRACE(c.exe_dir);
    SetSlot(setup_.exe_dir, c.exe_dir);
    omit_epath_ = c.omit_epath;
    ASSERT_TRUE(Write().outcome.ok());
    const std::vector<std::string> head = {"*BUILD_LIB_RES", "*LIBAPPEND_SML    ", "*LCMND IS lib   ", "",
                                           "#endstatements"};
    std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
    // *EPATH comes straight after #endstatements; without it the LIBNAME macro moves up into that
    // place.
    if (*c.epath_line) {
      EXPECT_EQ(lines[head.size()], c.epath_line);
    } else {
      EXPECT_EQ(lines[head.size()], "LIBNAME = MAIN");
    }
    EXPECT_TRUE(HasLine("LIBNAME = MAIN"));
    EXPECT_TRUE(HasLine("LNCC = lib"));
    EXPECT_FALSE(HasLine("LNCC = link"));
    EXPECT_FALSE(HasLine("!E   MAIN"));
    EXPECT_TRUE(HasLine(std::string(c.target) + ": C:\\PROJ\\MAIN.c"));
    EXPECT_TRUE(HasLine(std::string(c.target) + ": C:\\PROJ\\FAST.asm"));
    EXPECT_TRUE(HasLine("$(*LIBNAME).lib: $(TNAMES)"));
    EXPECT_TRUE(HasLine("         $(LNCC)  $(LN)  @$(*LIBNAME).LNK"));
  }
  // With object dependents the compile targets are the objects again.
  setup_.lib_deps_obj = 1;
  // The last case's empty exe_dir still holds. Object dependents also take the *LCMND statement
  // away.
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_TRUE(HasLine("MAIN.obj: C:\\PROJ\\MAIN.c"));
  EXPECT_FALSE(HasLine("*LCMND IS lib   "));
}

TEST_F(MakeFileWriterTest, StatementsByTheirSettings) {
  setup_.makefile_comments = 1;
  setup_.model_letters = 0;
  setup_.compiler_res = 2;
  SetSlot(setup_.def_ext, "XX");
  SetSlot(setup_.obj_dir, "C:\\OBJ");
  SetSlot(setup_.exe_dir, "C:\\BIN");
  std::vector<std::string> macros = kSampleMacroLines;
  // The macro file takes its extension from def_ext, so with XX the writer needs LASTMACS.XX.
  PutMacros("PROJ/LASTMACS.XX", macros);
  // obj_dir stays set throughout, so this flag alone decides whether its *OPATH line is written.
  omit_opath_ = true;
  ASSERT_TRUE(Write().outcome.ok());
  std::vector<std::string> lines = Lines();
  const std::vector<std::string> head = {
      ";TEMPLATE sets the file extension for your Template file.",
      "*TEMPLATE XX",
      "; Use compiler respnse files for language 2.",
      "*COMPILER_RESPONSE_2",
      "",
      "; This keeps VF from reading the whole make file twice.",
      "#endstatements",
      "; EPATH sets the directory to keep EXEs and LIBs in.",
      "*EPATH IS C:\\BIN",
  };
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  omit_opath_ = false;
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_TRUE(HasLine("*OPATH IS C:\\OBJ"));
}

TEST_F(MakeFileWriterTest, ResponseInformationLines) {
  names_.def_name = "MAIN";
  // Lower-case y counts as yes. The !D line needs this as well as def_name: N below drops the line
  // while def_name stays.
  SetSlot(setup_.use_def_files, "y");
  SetSlot(setup_.model_libs[0][3], "GAP");  // an empty entry does not end the list
  SetSlot(setup_.model_libs[2][11], "LAST");
  ASSERT_TRUE(Write().outcome.ok());
  std::vector<std::string> lines = Lines();
  const std::vector<std::string> expected = {"*LIBAPPEND_SML    ", "", "#endstatements", "!E   MAIN",
                                             "!M   MAIN", "!D   MAIN", "!LF1 MYLIB", "!LF1 GAP", "!LF3 LAST", ""};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);

  names_.map_name = "none";
  SetSlot(setup_.use_def_files, "N");
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_FALSE(HasLine("!M   none"));
  EXPECT_FALSE(HasLine("!D   MAIN"));

  setup_.write_res_files = 1;  // the generator writes the response files itself
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_FALSE(HasLine("!E   MAIN"));
}

struct SpecialLibCase {
  uint16_t model_letters;
  std::vector<std::string> expected;
};

TEST_F(MakeFileWriterTest, SpecialLibrariesWithModelLetters) {
  veldo_dir_ = "C:\\SHARED";
  PutMacros("SHARED/LASTMACS.VF", kSampleMacroLines);
  // With letters on, the base is cut to seven characters before the letter and the extension to
  // three: LONGNAMEX.LIB gives LONGNAMS.LIB for model 1, and A.BCDE gives AS.BCD. Model 2 has no
  // letter but is cut all the same, to LONGNAM.LIB. With letters off, names keep their full
  // length. Either way outer blanks are trimmed, and the empty line counts as an entry, giving a
  // bare S or an empty name.
  Put("SHARED/SPECLIBS.VF", "GRAPHICS.LIB\r\nLONGNAMEX.LIB\r\nnoext\r\n\r\n  pad.l  \r\nA.BCDE\r\n");
  Put("PROJ/SPECLIBS.VF", "LOCAL.LIB\r\n");
  SetSlot(setup_.model_libs[1][0], "");  // model 2 without a name: no letter
  const SpecialLibCase cases[] = {
      {1,
       {"!LF1 MYLIB", "!LF1 GRAPHICS.LIB", "!LF1 LONGNAMS.LIB", "!LF1 noextS", "!LF1 S", "!LF1 padS.l",
        "!LF1 AS.BCD", "!LF2 GRAPHIC.LIB", "!LF2 LONGNAM.LIB", "!LF2 noext", "!LF2 ", "!LF2 pad.l", "!LF2 A.BCD",
        "!LF3 GRAPHICL.LIB", "!LF3 LONGNAML.LIB", "!LF3 noextL", "!LF3 L", "!LF3 padL.l", "!LF3 AL.BCD", ""}},
      {0,
       {"!LF1 MYLIB", "!LF1 GRAPHICS.LIB", "!LF1 LONGNAMEX.LIB", "!LF1 noext", "!LF1 ", "!LF1 pad.l",
        "!LF1 A.BCDE", "!LF2 GRAPHICS.LIB", "!LF2 LONGNAMEX.LIB", "!LF2 noext", "!LF2 ", "!LF2 pad.l",
        "!LF2 A.BCDE", "!LF3 GRAPHICS.LIB", "!LF3 LONGNAMEX.LIB", "!LF3 noext", "!LF3 ", "!LF3 pad.l",
        "!LF3 A.BCDE", ""}},
  };
  for (const SpecialLibCase& c : cases) {
    SCOPED_TRACE(c.model_letters);
    setup_.model_letters = c.model_letters;
    ASSERT_TRUE(Write().outcome.ok());
    std::vector<std::string> lines = Lines();
    auto first = std::find(lines.begin(), lines.end(), "!LF1 MYLIB");
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(std::vector<std::string>(first, first + c.expected.size()), c.expected);
  }
  // The local setup reads SPECLIBS from the current directory (the macros still come
  // from the shared directory: that choice follows the setup's own field).
  local_ = true;
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_TRUE(HasLine("!LF2 LOCAL.LIB"));
  EXPECT_FALSE(HasLine("!LF2 GRAPHICS.LIB"));
}

TEST_F(MakeFileWriterTest, SpecialActionBlocks) {
  // A command holding LAN1 or LAN3 in capitals takes that slot's extensions for its target line,
  // so the xx field shows only where EXTT stands in the command. In the copy block OUT.BAK loses
  // its extension, .exe and .lst lose their points, and just the first NAME is replaced, so A:NAME
  // stays. Small lan2 becomes $(L2) without touching the extensions. PLACEBO is written as a bare
  // word with no base name.
  tmpl_.list = {
      {K::AB, {"tasm LAN1 NAME.EXTT", "NAME", "obj", "", ""}},  // outside any section: ignored
      {K::LinkOn, {}},
      {K::AB, {"tasm LAN1 NAME.EXTT", "NAME", "xx", "", ""}},
      {K::AB, {"xLAN3y", "NAME", "", "", ""}},
      {K::AA, {"copy  NAME.EXTT A:NAME.EXTD lan2", "OUT.BAK", ".exe", ".lst", "c"}},
      {K::AA, {"echo NAME.EXTC", "NAME", "map", "PLACEBO", "log"}},
      {K::LibOn, {}},  // not a switch for executables
      {K::LinkOff, {}},
      {K::AA, {"late", "X", "y", "z", ""}},
      {K::LibOn, {}},
      {K::AB, {"lib only", "X", "y", "z", ""}},
      {K::LibOff, {}},
  };
  ASSERT_TRUE(Write().outcome.ok());
  std::vector<std::string> lines = Lines();
  // AB blocks go before the link block. Had the directive ahead of LinkOn been taken, it would
  // stand first, with MAIN.obj in its command.
  const std::vector<std::string> before = {
      "MAIN.obj:  MAIN.c",
      "         tasm  $(L1) MAIN.xx",
      "",
      "MAIN.obj:  MAIN.cpp",
      "         xLAN3y",
      "",
      "MAIN.exe: $(TNAMES)",
  };
  // Two blanks after the colon tell a template block from the writer's own compile block for
  // MAIN.obj, which has one.
  auto at = std::find(lines.begin(), lines.end(), "MAIN.obj:  MAIN.c");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(std::vector<std::string>(at, at + before.size()), before);
  const std::vector<std::string> after = {
      "         $(LNCC)  $(LN)  @MAIN.LNK",
      "",
      "OUT.exe:  OUT.lst",
      "         copy  OUT.exe A:NAME.lst  $(L2)",
      "",
      "MAIN.map:  placebo",
      "         echo MAIN.log",
      "",
  };
  at = std::find(lines.begin(), lines.end(), "         $(LNCC)  $(LN)  @MAIN.LNK");
  ASSERT_NE(at, lines.end());
  // Compared up to the file's end, so the directives outside the link section can't have added a
  // block after the link.
  EXPECT_EQ(std::vector<std::string>(at, lines.end()), after);
  // "LAN3" inside a word takes slot 3's extensions but does not make it take part.
  EXPECT_FALSE(HasLine("L3CC = tcc"));
  // The template itself is left as it was.
  EXPECT_EQ(tmpl_.list[4].fields[2], ".exe");

  // A whole field "lan3" (any case) makes slot 3 take part; the language of the block
  // itself is found by exact spelling only.
  tmpl_.list.insert(tmpl_.list.begin() + 6, TemplateDirective{K::AA, {"lan3", "Q", "r", "s", ""}});
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_TRUE(HasLine("L3CC = tcc"));
  EXPECT_TRUE(HasLine("Q.r:  Q.s"));
  EXPECT_TRUE(HasLine("          $(L3)"));

  // The library build uses the *LIBON section instead.
  setup_.target_kind = 2;
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_TRUE(HasLine("X.y:  X.z"));
  EXPECT_TRUE(HasLine("         lib only"));
  EXPECT_FALSE(HasLine("OUT.exe:  OUT.lst"));
  // The lan3 directive sits in the link section, which this build skips, so slot 3 no longer takes
  // part.
  EXPECT_FALSE(HasLine("L3CC = tcc"));
}

TEST_F(MakeFileWriterTest, ActionWordsComposeTheCommandLines) {
  // Rows 0 and 1 order the words for languages 1 and 2, row 3 for the linker. Name before Mac
  // swaps the usual order of source and macros; Text adds nothing to the assembler's command here.
  tmpl_.action_words[0] = {TemplateKeyword::Name, TemplateKeyword::Mac, TemplateKeyword::None};
  tmpl_.action_words[1] = {TemplateKeyword::Text, TemplateKeyword::None, TemplateKeyword::None};
  tmpl_.action_words[3] = {TemplateKeyword::Res, TemplateKeyword::Name, TemplateKeyword::Mac};
  tmpl_.response_marker = "";
  setup_.asm_semicolon = 0;
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_TRUE(HasLine("         $(L1CC) C:\\PROJ\\MAIN.c $(L1)  "));
  EXPECT_TRUE(HasLine("         $(L2CC) "));
  EXPECT_TRUE(HasLine("         $(LNCC) MAIN.LNK MAIN  $(LN)"));
}

struct MacroCase {
  std::string text;
  // Both count from 0, with eleven fields to a slot: the letters a to k in the last case fill slot
  // 0, so the twelfth line opens slot 1.
  int slot, field;
  const char* value;
};

TEST(WriterMacrosTest, LinesAreCutAtThirtyCharacters) {
  const std::string thirty(30, 'a'), thirty_five = std::string(30, 'b') + "CDEFG";
  const MacroCase cases[] = {
      {"cl\nobj\n", 0, 1, "obj"},
      // 35 characters fill a field with 30 and push the rest into the next one.
      {(thirty_five + "\nx\n").c_str(), 0, 0, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
      {(thirty_five + "\nx\n").c_str(), 0, 1, "CDEFG"},
      {(thirty_five + "\nx\n").c_str(), 0, 2, "x"},
      // Exactly 30: the line end then closes an extra empty field.
      {(thirty + "\nx\n").c_str(), 0, 1, ""},
      {(thirty + "\nx\n").c_str(), 0, 2, "x"},
      // A last line without a line end is kept; blanks are kept as written.
      {"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\n  lnk ", 1, 0, "  lnk "},
  };
  for (const MacroCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWriterMacros(c.text)[c.slot][c.field], c.value);
  }
  std::string many;
  for (int i = 0; i < 60; ++i) many += std::to_string(i) + "\n";
  WriterMacros m = ParseWriterMacros(many);
  // Counting from 0, slot 4 and field 10 make 4 * 11 + 10 = 54; the five lines after it are
  // dropped.
  EXPECT_EQ(m[4][10], "54");  // the 55th line is the last one read
}

// A fault is put right before the next one is tried, since an earlier fault left in place could
// hide the message a later step expects.
TEST_F(MakeFileWriterTest, FailuresLeaveThePreviousFile) {
  Put("PROJ/MAIN.VFF", "OLD\r\n");
  names_.exe_name.clear();
  MakeFileResult r = Write();
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), kMakeNoNameMessage);
  names_.exe_name = "MAIN";

  std::filesystem::remove(Host("PROJ/LASTMACS.VF"));
  r = Write();
  EXPECT_EQ(r.outcome.message(), kMakeMacroFileMessage);
  PutMacros("PROJ/LASTMACS.VF", kSampleMacroLines);

  // A read-only make file cannot be replaced; nor can a directory of that name.
  chmod(Host("PROJ/MAIN.VFF").c_str(), 0444);
  r = Write();
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), kMakeOpenMessage);
  chmod(Host("PROJ/MAIN.VFF").c_str(), 0644);
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), "OLD\r\n");

  // A write that fails part way: failure reported, old file whole, no backup taken.
  setup_.backups = 1;
  // With backups on, the missing MAIN.b-s below shows that no backup is taken for a write that
  // fails.
  dos::testing::FailWritesAfter(0);
  r = Write();
  dos::testing::ClearWriteFailure();
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), kMakeWriteMessage);
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), "OLD\r\n");
  EXPECT_FALSE(HostExists("PROJ/MAIN.b-s"));

  std::filesystem::remove(Host("PROJ/MAIN.VFF"));
  std::filesystem::create_directories(Host("PROJ/MAIN.VFF"));
  EXPECT_EQ(Write().outcome.message(), kMakeOpenMessage);
}

TEST_F(MakeFileWriterTest, ReadOnlyDirectoryIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  Put("PROJ/MAIN.VFF", "OLD\r\n");
  setup_.backups = 1;
  chmod(Host("PROJ").c_str(), 0555);
  MakeFileResult r = Write();
  // Given back before the checks, since a directory without write permission would keep its files
  // from being removed.
  chmod(Host("PROJ").c_str(), 0755);
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), kMakeOpenMessage);
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), "OLD\r\n");
  EXPECT_FALSE(HostExists("PROJ/MAIN.b-s"));
}

// The first content backed up is the one kept: the second run replaces SECOND without saving it.
TEST_F(MakeFileWriterTest, BackupsBeforeReplacing) {
  setup_.backups = 1;
  Put("PROJ/MAIN.VFF", "FIRST\r\n");
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_EQ(Get("PROJ/MAIN.b-s"), "FIRST\r\n");
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), CrLf(kTracedLines));
  // The backup exists already: it keeps its content and the make file is replaced.
  Put("PROJ/MAIN.VFF", "SECOND\r\n");
  ASSERT_TRUE(Write().outcome.ok());
  EXPECT_EQ(Get("PROJ/MAIN.b-s"), "FIRST\r\n");
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), CrLf(kTracedLines));
}

TEST_F(MakeFileWriterTest, MissingHeadersAndNoticesAreReported) {
  // An angle-bracket header is looked for in include_dir, C:\INC, and reported in capitals. The
  // make file is written all the same.
  Put("PROJ/UTIL.C", "#include <absent.h>\r\n");
  MakeFileResult r = Write();
  ASSERT_TRUE(r.outcome.ok());
  EXPECT_TRUE(r.missing_headers);
  EXPECT_EQ(Get("PROJ/MISSING.VF"), "C:\\INC\\ABSENT.H is missing from C:\\PROJ\\UTIL.C\r\n");
  std::filesystem::remove(Host("PROJ/FAST.ASM"));
  r = Write();
  ASSERT_TRUE(r.outcome.ok());
  // The whole list is compared, so the absent header, still named in UTIL.C, raises no notice of
  // its own.
  EXPECT_EQ(r.notices, std::vector<std::string>{"Can't open file: C:\\PROJ\\FAST.ASM"});
  // Without the scan nothing is looked up.
  setup_.multi_deps = 0;
  // Removed so that its absence afterwards proves this run wrote none. UTIL.C still names the
  // absent header, so the changed result comes from multi_deps.
  std::filesystem::remove(Host("PROJ/MISSING.VF"));
  r = Write();
  EXPECT_FALSE(r.missing_headers);
  EXPECT_FALSE(HostExists("PROJ/MISSING.VF"));
  EXPECT_TRUE(HasLine("MAIN.obj: C:\\PROJ\\MAIN.c"));
}

}  // namespace
}  // namespace veldo
