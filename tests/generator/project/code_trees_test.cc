// Projects whose sources lie in several directories, with several include
// directories and assembler includes: the make file's dependency lines and TNAMES,
// the first linker response file and MISSING.VF, written from small trees, and the
// sources a reopened make file gives back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "generator/make/make_file_writer.h"
#include "generator/make/picked_objects.h"
#include "generator/make/response_files.h"
#include "generator/project/reopen_project.h"
#include "support/sample_project.h"

namespace veldo::testing {
namespace {

// One file to create before the writers run. The text carries its own \r\n line ends, and the case
// of the name matters to the expectations: headers are written as the #include spells them, not as
// the file is named.
struct TreeFile {
  const char* rel;  // below the drive root; C:\PROJ is the current directory
  const char* text;
};

// A tree, the files picked from it and the exact lines expected. Picks and expected lines are in
// the same order, since the writers keep the order of picking.
struct TreeCase {
  // Also the name of the generated test, so it must be unique and made of letters, digits and
  // underscores only.
  const char* label;
  std::vector<TreeFile> files;
  std::vector<const char*> picked;
  const char* include_dir;
  std::vector<std::string> dependency_lines;  // every compiler block's first line
  std::vector<std::string> tnames;             // the lines after "TNAMES = "
  std::vector<std::string> response;           // MAIN.LR1
  // The whole file, byte for byte. A header found nowhere is reported in upper case under the last
  // include directory: gone.h becomes C:\BC\INCLUDE\GONE.H.
  std::string missing;                         // MISSING.VF ("" = none)
};

// In the expectations a picked source's extension comes out in lower case, so X.C is written X.c.
// The object lists carry a continuation mark on all but their last entry, "&" in TNAMES and "+" in
// MAIN.LR1; with one object there is no mark.
const TreeCase kTrees[] = {
    {"HeaderBesideTheSourceWinsOverTheStartDirectorys",
     {{"PROJ/SUB/X.C", "#include \"cfg.h\"\r\n#include \"main.h\"\r\n"},
      {"PROJ/SUB/cfg.h", "/* the sub directory's */\r\n"},
      {"PROJ/CFG.H", "/* another file */\r\n"},
      {"PROJ/main.h", "#include \"cfg.h\"\r\n"}},
     {"C:\\PROJ\\SUB\\X.C"},
     "C:\\INC",
     // main.h lies in the current directory, so its cfg.h is the start directory's:
     // two different files, both listed.
     {"X.obj: C:\\PROJ\\SUB\\X.c C:\\PROJ\\SUB\\cfg.h main.h cfg.h"},
     {"        X.obj"},
     {"X", "MAIN", "MAIN", "MYLIB", "nul.def"},
     ""},
    {"AChainStaysInItsDirectory",
     {{"PROJ/A/X.C", "#include \"y.h\"\r\n"},
      {"PROJ/A/y.h", "#include \"z.h\"\r\n"},
      {"PROJ/A/z.h", ""},
      {"PROJ/z.h", "/* not this one */\r\n"}},
     {"C:\\PROJ\\A\\X.C", "A\\X.C"},
     "C:\\INC",
     // A source picked by a relative path writes its headers relative too.
     {"X.obj: C:\\PROJ\\A\\X.c C:\\PROJ\\A\\y.h C:\\PROJ\\A\\z.h", "X.obj: A\\X.c A\\y.h A\\z.h"},
     {"        X.obj&", "        X.obj"},
     {"X+", "X", "MAIN", "MAIN", "MYLIB", "nul.def"},
     ""},
    {"DotsAreResolvedSoOneFileHasOneSpelling",
     {{"PROJ/DIALOG/D.C", "#include \"..\\winman\\cmdbtn.h\"\r\n#include \"../winman/btn.h\"\r\n"},
      {"PROJ/winman/cmdbtn.h", "#include \"..\\winman\\btn.h\"\r\n#include \".\\btn.h\"\r\n"},
      {"PROJ/winman/btn.h", ""}},
     {"C:\\PROJ\\DIALOG\\D.C"},
     "C:\\INC",
     {"D.obj: C:\\PROJ\\DIALOG\\D.c C:\\PROJ\\winman\\cmdbtn.h C:\\PROJ\\winman\\btn.h"},
     {"        D.obj"},
     {"D", "MAIN", "MAIN", "MYLIB", "nul.def"},
     ""},
    {"IncludeDirectoriesInOrderAndTheLastOneNamedWhenMissing",
     {{"PROJ/MAIN.C", "#include <second.h>\r\n#include <both.h>\r\n#include \"gone.h\"\r\n"},
      {"BC/INCLUDE/SECOND.H", "#include \"inner.h\"\r\n"},
      {"BC/INCLUDE/INNER.H", ""},
      {"INC/BOTH.H", ""},
      {"BC/INCLUDE/BOTH.H", ""}},
     {"C:\\PROJ\\MAIN.C"},
     " C:\\INC ; ;C:\\BC\\INCLUDE\\ ",
     {"MAIN.obj: C:\\PROJ\\MAIN.c <second.h> <both.h> inner.h"},
     {"        MAIN.obj"},
     {"MAIN", "MAIN", "MAIN", "MYLIB", "nul.def"},
     "C:\\BC\\INCLUDE\\GONE.H is missing from C:\\PROJ\\MAIN.C\r\n"},
    {"AssemblerIncludesInQuotesAndBrackets",
     {{"PROJ/FAST.ASM", "INCLUDE \"macros.inc\"\r\n\tinclude 'equ.inc'\r\nINCLUDE <dos.inc> ; comment\r\n"},
      {"PROJ/macros.inc", ""},
      {"PROJ/equ.inc", ""},
      {"PROJ/ASM/SLOW.ASM", "INCLUDE \"macros.inc\"\r\nINCLUDE <equ.inc>\r\nINCLUDE 'nowhere.inc'\r\n"},
      {"PROJ/ASM/macros.inc", ""}},
     {"C:\\PROJ\\FAST.ASM", "C:\\PROJ\\ASM\\SLOW.ASM"},
     "C:\\INC",
     // Beside a source outside the current directory an INCLUDE is found by its path
     // and written without brackets.
     {"FAST.obj: C:\\PROJ\\FAST.asm <macros.inc> <equ.inc>", "SLOW.obj: C:\\PROJ\\ASM\\SLOW.asm C:\\PROJ\\ASM\\macros.inc <equ.inc>"},
     {"        FAST.obj&", "        SLOW.obj"},
     {"FAST+", "SLOW", "MAIN", "MAIN", "MYLIB", "nul.def"},
     "C:\\INC\\DOS.INC is missing from C:\\PROJ\\FAST.ASM\r\n"
     "C:\\INC\\NOWHERE.INC is missing from C:\\PROJ\\ASM\\SLOW.ASM\r\n"},
    {"APointInADirectoryName",
     {{"PROJ/MY.DIR/MAIN.C", "#include \"defs.h\"\r\n"}, {"PROJ/MY.DIR/defs.h", ""}},
     {"C:\\PROJ\\MY.DIR\\MAIN.C"},
     "C:\\INC",
     {"MAIN.obj: C:\\PROJ\\MY.DIR\\MAIN.c C:\\PROJ\\MY.DIR\\defs.h"},
     {"        MAIN.obj"},
     {"MAIN", "MAIN", "MAIN", "MYLIB", "nul.def"},
     ""},
    {"PrebuiltObjectsAndLibrariesAreLinkedAsPicked",
     {{"PROJ/MAIN.C", ""}, {"PROJ/OBJ/PRE.OBJ", "obj"}, {"PROJ/LIB/GFX.LIB", "lib"}},
     {"C:\\PROJ\\MAIN.C", "C:\\PROJ\\OBJ\\PRE.OBJ", "C:\\PROJ\\LIB\\GFX.LIB"},
     "C:\\INC",
     {"MAIN.obj: C:\\PROJ\\MAIN.c"},
     {"        MAIN.obj&", "        C:\\PROJ\\OBJ\\PRE.OBJ&", "        C:\\PROJ\\LIB\\GFX.LIB"},
     {"MAIN+", "C:\\PROJ\\OBJ\\PRE.OBJ+", "C:\\PROJ\\LIB\\GFX.LIB", "MAIN", "MAIN", "MYLIB", "nul.def"},
     ""},
    {"TwoSourcesOfOneObjectAreBothWritten",
     {{"PROJ/A/UTIL.C", "#include \"u.h\"\r\n"}, {"PROJ/A/u.h", ""}, {"PROJ/B/UTIL.C", "#include \"u.h\"\r\n"},
      {"PROJ/B/u.h", ""}},
     {"C:\\PROJ\\A\\UTIL.C", "C:\\PROJ\\B\\UTIL.C"},
     "C:\\INC",
     {"UTIL.obj: C:\\PROJ\\A\\UTIL.c C:\\PROJ\\A\\u.h", "UTIL.obj: C:\\PROJ\\B\\UTIL.c C:\\PROJ\\B\\u.h"},
     {"        UTIL.obj&", "        UTIL.obj"},
     {"UTIL+", "UTIL", "MAIN", "MAIN", "MYLIB", "nul.def"},
     ""},
};

// Serves both the parameterized test and the plain TEST_F below; the latter has no parameter, so
// GetParam may be called only from TEST_P bodies and not from SetUp.
class CodeTreesTest : public SampleDrive, public ::testing::WithParamInterface<TreeCase> {
 protected:
  void SetUp() override {
    // The base goes first: the macros on the next line are written below root_.
    SampleDrive::SetUp();
    PutSampleMacros(root_, "PROJ");
    setup_ = SampleWriterSetup();
    SetSlot(setup_.model_libs[0][0], "SMALL");
    SetSlot(setup_.model_libs[0][1], "MYLIB");
    LoadDefaultTemplate(&tmpl_);
    names_ = SampleNames();
  }

  // Call this after picked_ and tmpl_ have been filled for the test at hand.
  ProjectInputs Inputs() { return ProjectInputsOf(setup_, false, "", picked_, tmpl_, names_); }

  // Splits at \r\n and keeps empty lines, which the TNAMES search needs as its end mark.
  // "a\r\n\r\nb" gives "a" and "": text without a closing line end is not returned.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find("\r\n", start);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  SetupRecord setup_{};
  TemplateState tmpl_;
  PickedFileList picked_;
  OutputNames names_;
};

TEST_P(CodeTreesTest, WritesTheFilesTheToolsRead) {
  const TreeCase& c = GetParam();
  for (const TreeFile& f : c.files) Put(f.rel, f.text);
  picked_ = SamplePicked({});
  // The path is kept as the case spells it, absolute or relative, because that spelling decides
  // how the source and the headers beside it are written.
  for (const char* p : c.picked) picked_.Append({p, PickedFileName(p)});
  tmpl_.include_dir = c.include_dir;

  // Both ways of scanning give the same files.
  for (ScanMethod method : {ScanMethod::Memoised, ScanMethod::Plain}) {
    SCOPED_TRACE(method == ScanMethod::Plain ? "plain scan" : "memoised scan");
    // MISSING.VF is appended to, so without this the second pass would find the first pass's lines
    // doubled. Removing a file that is not there is no error.
    std::filesystem::remove(Host("PROJ/MISSING.VF"));
    ProjectInputs in = Inputs();
    in.scan_method = method;
    const MakeFileResult made = WriteMakeFile(in, nullptr);
    ASSERT_TRUE(made.outcome.ok()) << made.outcome.message();
    EXPECT_TRUE(Succeeded(WriteLinkResponseFiles(in)));

    const std::vector<std::string> lines = Lines(Get("PROJ/MAIN.VFF"));
    std::vector<std::string> dependency_lines, tnames;
    for (size_t i = 0; i < lines.size(); ++i) {
      // The colon and blank after .obj tell a dependency line from a TNAMES entry such as "
      // X.obj&".
      if (lines[i].find(".obj: ") != std::string::npos) dependency_lines.push_back(lines[i]);
      if (lines[i] != "TNAMES = ") continue;
      // The list runs from the line after the heading to the first empty line; for the prebuilt
      // objects case that is three lines.
      for (size_t k = i + 1; k < lines.size() && !lines[k].empty(); ++k) tnames.push_back(lines[k]);
    }
    EXPECT_EQ(dependency_lines, c.dependency_lines);
    EXPECT_EQ(tnames, c.tnames);
    EXPECT_EQ(Lines(Get("PROJ/MAIN.LR1")), c.response);
    EXPECT_EQ(made.missing_headers, !c.missing.empty());
    // No file and an expected "" count as equal, so cases without missing headers need no check of
    // their own.
    EXPECT_EQ(HostExists("PROJ/MISSING.VF") ? Get("PROJ/MISSING.VF") : "", c.missing);
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, CodeTreesTest, ::testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.label); });

// Reopening a make file of sources in directories with points in their names gives
// back the same sources, and writing it again the same make file.
TEST_F(CodeTreesTest, APointedDirectoryReopensToTheSameSources) {
  Put("PROJ/MY.DIR/MAIN.C", "#include \"defs.h\"\r\n");
  Put("PROJ/MY.DIR/defs.h", "");
  Put("PROJ/V1.2/UTIL.C", "");
  // V1.2 and MY.DIR put a point before the last backslash; taking the extension from the first
  // point of the path would cut these names in the directory.
  picked_ = SamplePicked({"C:\\PROJ\\MY.DIR\\MAIN.C", "C:\\PROJ\\V1.2\\UTIL.C"});
  ASSERT_TRUE(WriteMakeFile(Inputs(), nullptr).outcome.ok());
  const std::string first = Get("PROJ/MAIN.VFF");

  NamesState names;
  PickedFileList reopened;
  OmitFlags omit;
  ASSERT_TRUE(Succeeded(ReopenPickedFiles("MAIN.VFF", names, reopened, omit).outcome));
  std::vector<std::string> paths;
  for (const PickedFile& f : reopened) paths.push_back(f.path);
  // The sources come back with .c, as the make file spells them, and not with the .C they were
  // picked with.
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\PROJ\\MY.DIR\\MAIN.c", "C:\\PROJ\\V1.2\\UTIL.c"}));
  // Only the picked files are replaced; setup, template and names stay, so a difference in the
  // second make file can come only from the reopened list.
  picked_ = reopened;
  ASSERT_TRUE(WriteMakeFile(Inputs(), nullptr).outcome.ok());
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), first);
}

// Turns the flat list of sample lines into a table by slot and field: slot 1, field 0 is element
// kMacroFieldCount, the first one after slot 0's fields.
ToolMacros SampleToolMacros() {
  ToolMacros macros{};
  for (int slot = 0; slot < kToolSlotCount; ++slot)
    for (int field = 0; field < kMacroFieldCount; ++field)
      macros[slot][field] = kSampleMacroLines[slot * kMacroFieldCount + field];
  return macros;
}

TEST(SameObjectSourcesTest, PairsOfSourcesThatGiveOneObject) {
  const ToolMacros macros = SampleToolMacros();
  const PickedFileList picked = SamplePicked({"A\\UTIL.C", "B\\util.c", "UTIL.ASM", "OBJ\\UTIL.OBJ", "MAIN.C", "M.CPP"});
  const std::vector<SameObject> pairs = SameObjectSources(macros, picked);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].object, "util.obj");
  EXPECT_EQ(pairs[0].first, "A\\UTIL.C");
  EXPECT_EQ(pairs[0].second, "B\\util.c");
  EXPECT_EQ(pairs[1].object, "UTIL.obj");
  EXPECT_EQ(pairs[1].first, "A\\UTIL.C");
  EXPECT_EQ(pairs[1].second, "UTIL.ASM");

  EXPECT_EQ(SameObjectMessage("UTIL.obj"), "Two sources make UTIL.obj; only one is built.");
  const std::string long_message = SameObjectMessage(std::string(100, 'x') + ".obj");
  // A message that is too long is cut to exactly this width, with the points standing before the
  // part of the name that is kept.
  EXPECT_EQ(long_message.size(), kSameObjectMessageWidth);
  EXPECT_NE(long_message.find("...xxx"), std::string::npos);
}

// The counts the file views keep while files are marked and unmarked.
TEST(SameObjectSourcesTest, CountsFollowMarksAndUnmarks) {
  const ToolMacros macros = SampleToolMacros();
  // Starts with one source each for UTIL.obj and MAIN.obj. Add returns the object's name when
  // another counted source already makes it, spelled after the file being added, and nothing
  // otherwise.
  ObjectCounts objects(macros, SamplePicked({"A\\UTIL.C", "MAIN.C"}));
  EXPECT_EQ(objects.Add("util.asm"), std::optional<std::string>("util.obj"));
  EXPECT_EQ(objects.Add("PRE.OBJ"), std::nullopt);  // not compiled
  EXPECT_EQ(objects.Add("OTHER.C"), std::nullopt);
  // Counting goes by object, so UTIL.C takes off the source that was picked as A\UTIL.C. With
  // util.asm gone too the count falls from 2 to 0, and the next UTIL source meets no other.
  objects.Remove("UTIL.C");
  objects.Remove("util.asm");
  EXPECT_EQ(objects.Add("UTIL.CPP"), std::nullopt);  // the only source of UTIL.obj now
  EXPECT_EQ(objects.Add("Main.asm"), std::optional<std::string>("Main.obj"));
}

}  // namespace
}  // namespace veldo::testing
