/*
 * Checks the rules for DOS names and paths that need nothing but the text: folding, joining,
 * splitting, resolving dots and judging file names. No drive or fixture is set up, so the results
 * depend on the arguments alone. Most tests run a table of cases, and failures name the input.
 */
#include "common/dos/path_text.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

TEST(DosTextRules, TrimFoldJoinAndCut) {
  // Control characters are cut from the ends like blanks, here \x01.
  EXPECT_EQ(Trim(" \t\r\nMAIN.C \x01\n"), "MAIN.C");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(ToUpper("main.c\xe4z"), "MAIN.C\xe4Z");
  EXPECT_EQ(ToLower("MAIN.C\xc4"), "main.c\xc4");
  EXPECT_TRUE(EqualsNoCase("Veldo.INI", "veldo.ini"));
  EXPECT_FALSE(EqualsNoCase("\xe4", "\xc4"));  // only A..Z fold
  EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
  // Cuts the whole text at its first point, even one in a directory. CutNameAtFirstPoint below
  // looks at the file name only.
  EXPECT_EQ(CutAtFirstPoint("SRC.OLD\\MAIN.C"), "SRC");
  EXPECT_EQ(CutAtFirstPoint("MAIN"), "MAIN");
  EXPECT_EQ(JoinPath("C:\\SRC", "MAIN.C"), "C:\\SRC\\MAIN.C");
  EXPECT_EQ(JoinPath("C:\\SRC\\", "MAIN.C"), "C:\\SRC\\MAIN.C");
  // No separator follows a bare drive: C:MAIN.C is relative to the drive's directory, while
  // C:\MAIN.C would name the root.
  EXPECT_EQ(JoinPath("C:", "MAIN.C"), "C:MAIN.C");
  EXPECT_EQ(JoinPath("", "MAIN.C"), "MAIN.C");
  EXPECT_EQ(JoinPath("/tmp/", "MAIN.C"), "/tmp/MAIN.C");
  EXPECT_EQ(WithExtension("MAIN", "C"), "MAIN.C");
  EXPECT_EQ(WithExtension("MAIN", ""), "MAIN");
}

TEST(DosTextRules, SplitPathLikeFnsplit) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"C:\\SRC\\MAIN.C", "C:", "\\SRC\\", "MAIN", ".C"},
      {"MAIN.C", "", "", "MAIN", ".C"},
      {"a/b/arch.tar.gz", "", "a/b/", "arch.tar", ".gz"},
      {"D:NAME", "D:", "", "NAME", ""},
      {"C:\\SRC\\", "C:", "\\SRC\\", "", ""},
      {"..", "", "", "..", ""},
      {"SRC.OLD\\MAKEFILE", "", "SRC.OLD\\", "MAKEFILE", ""},
  };
  for (const auto& c : cases) {
    PathParts p = SplitPath(c.path);
    EXPECT_EQ(p.drive, c.drive) << c.path;
    EXPECT_EQ(p.dir, c.dir) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.ext, c.ext) << c.path;
    EXPECT_EQ(MergePath(p), c.path);
  }
  // Parts without punctuation are accepted too: the missing backslash and point are added.
  EXPECT_EQ(MergePath({"C:", "\\SRC", "MAIN", "C"}), "C:\\SRC\\MAIN.C");
}

TEST(DosTextRules, SplitAtFirstPoint) {
  std::string base, ext;
  // The extension runs to the next point and is cut to three characters by default, so LRMX
  // becomes LRM and BAK is dropped.
  SplitAtFirstPoint("PROG.LRMX.BAK", &base, &ext);
  EXPECT_EQ(base, "PROG");
  EXPECT_EQ(ext, "LRM");
  // A maximum of 0 means no limit.
  SplitAtFirstPoint("PROG.LRMX", &base, &ext, 0);
  EXPECT_EQ(ext, "LRMX");
  SplitAtFirstPoint("LRS", &base, &ext);
  EXPECT_EQ(base, "LRS");
  EXPECT_EQ(ext, "");
}

TEST(DosTextRules, DirectoriesDotsAndTheFileNamesPoint) {
  struct Case {
    const char* path;
    const char* directory;
    const char* resolved;
    // Ends at the first point of the name, so X.Y.C becomes X, while the point in MY.DIR is left
    // alone.
    const char* cut;
  };
  const Case cases[] = {
      {"MAIN.C", "", "MAIN.C", "MAIN"},
      {"SUB\\X.C", "SUB", "SUB\\X.C", "SUB\\X"},
      {"C:\\MY.DIR\\MAIN.C", "C:\\MY.DIR", "C:\\MY.DIR\\MAIN.C", "C:\\MY.DIR\\MAIN"},
      {"C:\\X.C", "C:\\", "C:\\X.C", "C:\\X"},
      {"\\X.C", "\\", "\\X.C", "\\X"},
      {"C:X.Y.C", "C:", "C:X.Y.C", "C:X"},
      {"DIALOG\\..\\winman\\..\\winman\\cmdbtn.h", "DIALOG\\..\\winman\\..\\winman", "winman\\cmdbtn.h",
       "DIALOG\\..\\winman\\..\\winman\\cmdbtn"},
      {"A/./B//c.h", "A/./B/", "A\\B\\c.h", "A/./B//c"},
      {"SUB\\..\\..\\up.h", "SUB\\..\\..", "..\\up.h", "SUB\\..\\..\\up"},
      {"C:\\A\\..\\..\\y.h", "C:\\A\\..\\..", "C:\\y.h", "C:\\A\\..\\..\\y"},
      {"V1.2\\NOEXT", "V1.2", "V1.2\\NOEXT", "V1.2\\NOEXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DirectoryPart(c.path), c.directory);
    EXPECT_EQ(ResolveDots(c.path), c.resolved);
    EXPECT_EQ(CutNameAtFirstPoint(c.path), c.cut);
  }
}

TEST(DosTextRules, DosFileNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  // A name has one to eight characters and at most one point, with up to three characters after
  // it. Device names are refused in any case and with any extension, but only as whole names:
  // NULL, COM0 and LPT10 pass.
  const Case cases[] = {
      {"PROJ", true},      {"proj.x", true},   {"MAKE.VFF", true}, {"A", true},
      {"12345678.123", true}, {"$TMP~1.{}", true}, {"PROJ.", true}, {"\x82T\xe9", true},
      {"", false},         {".VFF", false},    {"123456789", false}, {"A.1234", false},
      {"A.B.C", false},    {"P*", false},      {"P?", false},      {"A B", false},
      {"A\\B", false},   {"A/B", false},     {"C:A", false},     {"A\tB", false},
      {"A\x7f", false},   {"A+B", false},     {"A\"B", false},   {"NUL", false},
      {"nul.vff", false},  {"Con", false},     {"PRN.X", false},   {"AUX", false},
      {"COM1", false},     {"lpt9.txt", false}, {"CLOCK$", false}, {"COM0", true},
      {"LPT10", true},     {"NULL", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDosFileName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace dos
