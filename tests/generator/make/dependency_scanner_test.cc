#include "generator/make/dependency_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/dos/paths.h"
#include "generator/make/directory_index.h"
#include "support/sample_project.h"

namespace veldo {
namespace {

struct ParseCase {
  const char* line;
  bool recognised;
  const char* name;
  IncludeKind kind;
};

TEST(ParseIncludeLineTest, RecognisesCAndAssemblerIncludes) {
  const std::string with_nul("#include <a\0b.h>\r\n", 18);
  const ParseCase cases[] = {
      {"#include <stdio.h>\r\n", true, "stdio.h", IncludeKind::Angle},
      {"  \t#  include \"util.h\"\r\n", true, "util.h", IncludeKind::Quoted},
      // Between the first and the last double quote of the line.
      {"#include \"a.h\" /* \"b\" */\n", true, "a.h\" /* \"b", IncludeKind::Quoted},
      // The word may stand anywhere and in any case; "<" decides the kind.
      {"#INCLUDE <Sys/Types.h>", true, "Sys/Types.h", IncludeKind::Angle},
      {"#define X <include>\n", true, "include", IncludeKind::Angle},
      {"INCLUDE\tmacros.inc\r\n", true, "macros.inc", IncludeKind::Assembler},
      {"   include  dos.inc\t; comment\r\n", true, "dos.inc", IncludeKind::Assembler},
      {"includelib mylib.lib\r\n", true, "ib", IncludeKind::Assembler},
      // Not include lines, or malformed ones.
      {"#include <stdio.h\r\n", false, "", IncludeKind::Angle},
      {"#include \"util.h\r\n", false, "", IncludeKind::Quoted},
      {"#include <>\n", false, "", IncludeKind::Angle},
      {"#if included\n", false, "", IncludeKind::Angle},
      {"// #include <x.h>\n", false, "", IncludeKind::Angle},
      {"INCLUDE\r\n", false, "", IncludeKind::Assembler},
      {"x = 1; /* include */\n", false, "", IncludeKind::Angle},
      // Today's assemblers: "%include" in any case after blanks, the name quoted either
      // way or in angle brackets, up to its closing mark.
      {"%include \"segs.inc\"\r\n", true, "segs.inc", IncludeKind::Assembler},
      {"  \t%INCLUDE 'stacks.inc' ; \"comment\"\r\n", true, "stacks.inc", IncludeKind::Assembler},
      {"%Include\t<io.inc>\n", true, "io.inc", IncludeKind::Assembler},
      {"%include\"../hdr/x.inc\"", true, "../hdr/x.inc", IncludeKind::Assembler},
      {"%include \"my file.inc\"\n", true, "my file.inc", IncludeKind::Assembler},
      {"%include segs.inc\r\n", false, "", IncludeKind::Assembler},
      {"%include \"segs.inc\r\n", false, "", IncludeKind::Assembler},
      {"%include 'segs.inc\"\r\n", false, "", IncludeKind::Assembler},
      {"%include <io.inc\n", false, "", IncludeKind::Assembler},
      {"%include \"\"\n", false, "", IncludeKind::Assembler},
      {"%include\r\n", false, "", IncludeKind::Assembler},
      {"%includes \"a.inc\"\n", false, "", IncludeKind::Assembler},
      {"%inc \"a.inc\"\n", false, "", IncludeKind::Assembler},
      {"%define INC \"include\"\n", false, "", IncludeKind::Assembler},
      {"; %include \"a.inc\"\n", false, "", IncludeKind::Assembler},
      {"label: %include \"a.inc\"\n", false, "", IncludeKind::Assembler},
      // An INCLUDE name in quotes or angle brackets runs to its closing mark, which
      // stays out of the name; without it the line is no include line.
      {"include 'fasm.inc'\r\n", true, "fasm.inc", IncludeKind::Assembler},
      {"INCLUDE \"macros.inc\" ; comment\r\n", true, "macros.inc", IncludeKind::Assembler},
      {"\tinclude\t<dos.inc>\r\n", true, "dos.inc", IncludeKind::Assembler},
      {"INCLUDE \"my file.inc\"\n", true, "my file.inc", IncludeKind::Assembler},
      {"INCLUDE \"macros.inc\r\n", false, "", IncludeKind::Assembler},
      {"INCLUDE <macros.inc\r\n", false, "", IncludeKind::Assembler},
      {"INCLUDE ''\r\n", false, "", IncludeKind::Assembler},
      // Lines the rules above already take keep their reading.
      {"#include \"%include.h\"\n", true, "%include.h", IncludeKind::Quoted},
      {"#include <a.h> // %include \"b.inc\"\n", true, "a.h", IncludeKind::Angle},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<HeaderEntry> e = ParseIncludeLine(c.line);
    ASSERT_EQ(e.has_value(), c.recognised);
    if (e) {
      EXPECT_EQ(e->name, c.name);
      EXPECT_EQ(e->kind, c.kind);
    }
  }
  // A NUL byte ends the line as the line reader sees it.
  EXPECT_FALSE(ParseIncludeLine(with_nul).has_value());
  EXPECT_FALSE(ParseIncludeLine(std::string("%include \"a\0.inc\"\n", 17)).has_value());
}

// Records everything the scan reports, in order.
class Recorder : public ScanObserver {
 public:
  void ScanningFile(std::string_view path) override { events.push_back("file " + std::string(path)); }
  void LookingUp(std::string_view name) override { events.push_back("look " + std::string(name)); }
  void Notice(std::string_view text) override { events.push_back("note " + std::string(text)); }
  std::vector<std::string> events;
};

class ScannerTest : public testing::SampleDrive, public ::testing::WithParamInterface<ScanMethod> {
 protected:
  // The dependency items of each source, scanned in one run.
  std::vector<std::string> Scan(const std::vector<std::string>& sources, ScanSettings settings = {"C:\\INC", 150}) {
    std::vector<std::string> lines;
    DependencyScanner scanner(std::move(settings), &recorder_, GetParam());
    for (const std::string& s : sources) {
      std::string line;
      scanner.ScanDependencies(s, &line);
      lines.push_back(line);
    }
    missing_ = scanner.missing_headers();
    return lines;
  }
  Recorder recorder_;
  bool missing_ = false;
};

TEST_P(ScannerTest, LooksInCurrentDirectoryThenIncludeDirectory) {
  Put("PROJ/MAIN.C", "#include <stdio.h>\r\n#include \"util.h\"\r\n#include <local.h>\r\nint main;\r\n");
  Put("PROJ/util.h", "");
  Put("PROJ/local.h", "");
  // Found through the include directory; its own includes are looked up the same way.
  Put("INC/stdio.h", "#include <inner.h>\r\n");
  Put("INC/INNER.H", "");

  EXPECT_EQ(Scan({"C:\\PROJ\\MAIN.C"}), std::vector<std::string>{" <stdio.h> util.h <local.h> <inner.h>"});
  EXPECT_FALSE(missing_);
  EXPECT_FALSE(HostExists("PROJ/MISSING.VF"));
  const std::vector<std::string> expected = {
      "file C:\\PROJ\\MAIN.C", "look stdio.h", "look C:\\INC\\STDIO.H", "look util.h", "look local.h",
      "file C:\\INC\\STDIO.H", "look inner.h", "look C:\\INC\\INNER.H", "file util.h", "file local.h",
      "file C:\\INC\\INNER.H",
  };
  EXPECT_EQ(recorder_.events, expected);
}

// An observer that only shows the latest rows is told less often but ends with the
// same rows as one told every step.
TEST_P(ScannerTest, LatestRowsObserverEndsWithTheSameRows) {
  struct LatestRows : ScanObserver {
    std::string file, lookup;
    int reports = 0;
    void ScanningFile(std::string_view p) override { file = p, ++reports; }
    void LookingUp(std::string_view n) override { lookup = n, ++reports; }
    bool WantsEveryReport() const override { return false; }
  } latest;
  Put("PROJ/MAIN.C", "#include <stdio.h>\r\n#include \"util.h\"\r\n");
  Put("PROJ/util.h", "#include \"last.h\"\r\n");
  Put("PROJ/last.h", "");
  Put("INC/stdio.h", "#include <inner.h>\r\n");
  Put("INC/INNER.H", "");
  DependencyScanner scanner({"C:\\INC", 150}, &latest, GetParam());
  std::string line;
  scanner.ScanDependencies("C:\\PROJ\\MAIN.C", &line);
  EXPECT_EQ(line, " <stdio.h> util.h <inner.h> last.h");
  EXPECT_EQ(latest.file, "last.h");
  EXPECT_EQ(latest.lookup, "last.h");
  if (GetParam() == ScanMethod::Memoised) {
    EXPECT_LE(latest.reports, 2);
  }
}

TEST_P(ScannerTest, EmptyIncludeDirectoryLooksAtTheDriveRoot) {
  Put("PROJ/MAIN.C", "#include <top.h>\n#include <nowhere.h>\n");
  Put("TOP.H", "");
  EXPECT_EQ(Scan({"C:\\PROJ\\MAIN.C"}, {"", 150}), std::vector<std::string>{" <top.h>"});
  EXPECT_TRUE(missing_);
  EXPECT_EQ(Get("PROJ/MISSING.VF"), "\\NOWHERE.H is missing from C:\\PROJ\\MAIN.C\r\n");
}

TEST_P(ScannerTest, MissingHeadersAndDirectoriesGoToTheMissingList) {
  Put("PROJ/MAIN.C", "#include \"gone.h\"\n#include \"sub.h\"\n#include \"a.h\"\n");
  Put("PROJ/a.h", "#include <alsogone.h>\n");
  std::filesystem::create_directories(Host("PROJ/sub.h"));
  Put("PROJ/MISSING.VF", "OLD LINE\r\n");  // the driver deletes it; the scan only appends
  EXPECT_EQ(Scan({"C:\\PROJ\\MAIN.C", "C:\\PROJ\\MAIN.C"}), (std::vector<std::string>{" a.h", " a.h"}));
  EXPECT_TRUE(missing_);
  const std::string one_run =
      "C:\\INC\\GONE.H is missing from C:\\PROJ\\MAIN.C\r\n"
      "C:\\INC\\SUB.H is missing from C:\\PROJ\\MAIN.C\r\n"
      "C:\\INC\\ALSOGONE.H is missing from a.h\r\n";
  EXPECT_EQ(Get("PROJ/MISSING.VF"), "OLD LINE\r\n" + one_run + one_run);
}

TEST_P(ScannerTest, EachHeaderOncePerLineWithoutRegardToCase) {
  Put("PROJ/ONE.C", "#include \"a.h\"\n#include \"A.H\"\n#include \"b.h\"\n#include <a.h>\n");
  Put("PROJ/TWO.C", "#include \"b.h\"\n");
  Put("PROJ/a.h", "#include \"b.h\"\n");
  Put("PROJ/b.h", "#include \"a.h\"\n#include \"c.h\"\n");
  Put("PROJ/c.h", "#include \"B.h\"\n");
  // The header list keeps the first spelling; a header reached again is not repeated.
  EXPECT_EQ(Scan({"ONE.C", "TWO.C"}), (std::vector<std::string>{" a.h b.h c.h", " b.h a.h c.h"}));
}

TEST_P(ScannerTest, OnlyTheFirstLinesAreExamined) {
  std::string body;
  for (int i = 1; i < 150; ++i) body += "/* line */\r\n";
  body += "#include \"h150.h\"\r\n#include \"h151.h\"\r\n";
  Put("PROJ/MAIN.C", body);
  Put("PROJ/h150.h", "");
  Put("PROJ/h151.h", "");
  EXPECT_EQ(Scan({"MAIN.C"}), std::vector<std::string>{" h150.h"});
  EXPECT_EQ(Scan({"MAIN.C"}, {"C:\\INC", 151}), std::vector<std::string>{" h150.h h151.h"});
  EXPECT_EQ(Scan({"MAIN.C"}, {"C:\\INC", 0}), std::vector<std::string>{""});
  EXPECT_EQ(Scan({"MAIN.C"}, {"C:\\INC", -5}), std::vector<std::string>{""});
}

TEST_P(ScannerTest, LongLinesCountAsPiecesOf253) {
  // A line of 600 bytes and its line feed is three pieces (253, 253, 95); the include
  // on the next line is the fourth.
  Put("PROJ/MAIN.C", std::string(600, 'x') + "\n#include \"tail.h\"\n");
  Put("PROJ/tail.h", "");
  EXPECT_EQ(Scan({"MAIN.C"}, {"", 3}), std::vector<std::string>{""});
  EXPECT_EQ(Scan({"MAIN.C"}, {"", 4}), std::vector<std::string>{" tail.h"});
  // A piece that begins inside a long line is examined as a line of its own.
  Put("PROJ/CUT.C", std::string(253, ' ') + "#include \"tail.h\"\n");
  EXPECT_EQ(Scan({"CUT.C"}), std::vector<std::string>{" tail.h"});
}

TEST_P(ScannerTest, BinaryAndUnreadableFilesDoNotStopTheScan) {
  std::string binary(200000, '\0');
  for (size_t i = 0; i < binary.size(); i += 7) binary[i] = static_cast<char>(i * 31);
  binary += "\n#include \"after.h\"\n";
  Put("PROJ/BLOB.C", binary);
  Put("PROJ/after.h", "");
  Put("PROJ/MAIN.C", "#include \"blob.c\"\n");
  std::filesystem::create_directories(Host("PROJ/Dir.C"));
  std::vector<std::string> lines = Scan({"C:\\PROJ\\NOSUCH.C", "BLOB.C", "MAIN.C", "dir.c"}, {"", 100000});
  EXPECT_EQ(lines, (std::vector<std::string>{"", " after.h", " blob.c after.h", ""}));
  EXPECT_EQ(recorder_.events.front(), "note Can't open file: C:\\PROJ\\NOSUCH.C");
  // A directory named as a source cannot be opened either.
  EXPECT_EQ(recorder_.events.back(), "note Can't open file: dir.c");
}

TEST_P(ScannerTest, ItemsStopWhenTheLineIsFull) {
  // Source path 14 characters; each quoted item adds its name's length plus one.
  std::string source;
  for (int i = 0; i < 40; ++i) {
    std::string name = "header_with_a_long_name_" + std::to_string(100 + i) + ".h";  // 29 characters
    source += "#include \"" + name + "\"\n";
    Put("PROJ/" + name, "");
  }
  Put("PROJ/MAIN.C", source);
  std::vector<std::string> lines = Scan({"C:\\PROJ\\MAIN.C"});
  // 14 + 30 * 24 = 734 < 750; the 25th item would reach 764.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 24u * 30u);
  EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), "note Too many headers to fit on a line."), 1);
}

TEST_P(ScannerTest, PercentIncludesAreFollowedAndWrittenLikeInclude) {
  // Each form gives the line the INCLUDE word gives: found in the current directory or
  // through the include directory, followed, missing ones listed.
  Put("PROJ/segs.inc", "%include \"nested.inc\"\r\n");
  Put("PROJ/nested.inc", "");
  Put("INC/IO.INC", "");
  const char* const forms[][3] = {
      {"INCLUDE segs.inc\r\n", "INCLUDE io.inc\r\n", "INCLUDE absent.inc\r\n"},
      {"%include \"segs.inc\"\r\n", "%include \"io.inc\"\r\n", "%include \"absent.inc\"\r\n"},
      {"  %INCLUDE 'segs.inc'\r\n", "\t%Include 'io.inc' ; io\r\n", "%include 'absent.inc'\r\n"},
      {"%include <segs.inc>\r\n", "%include <io.inc>\r\n", "%include <absent.inc>\r\n"},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form[0]);
    std::filesystem::remove(Host("PROJ/MISSING.VF"));
    Put("PROJ/START.ASM", std::string("; entry\r\n") + form[0] + form[1] + form[2] + "\tmov ax, 1\r\n");
    EXPECT_EQ(Scan({"C:\\PROJ\\START.ASM"}), std::vector<std::string>{" <segs.inc> <io.inc> <nested.inc>"});
    EXPECT_TRUE(missing_);
    EXPECT_EQ(Get("PROJ/MISSING.VF"), "C:\\INC\\ABSENT.INC is missing from C:\\PROJ\\START.ASM\r\n");
  }
}

TEST_P(ScannerTest, PercentIncludesKeepTheLineLimits) {
  // Only the first max_include_lines lines are examined.
  std::string body;
  for (int i = 1; i < 150; ++i) body += "\tnop\r\n";
  body += "%include \"l150.inc\"\r\n%include \"l151.inc\"\r\n";
  Put("PROJ/LATE.ASM", body);
  Put("PROJ/l150.inc", "");
  Put("PROJ/l151.inc", "");
  EXPECT_EQ(Scan({"LATE.ASM"}), std::vector<std::string>{" <l150.inc>"});
  EXPECT_EQ(Scan({"LATE.ASM"}, {"C:\\INC", 151}), std::vector<std::string>{" <l150.inc> <l151.inc>"});

  // Items stop below 750 characters: each adds its name's length plus three.
  std::string source;
  for (int i = 0; i < 40; ++i) {
    std::string name = "include_with_a_long_name_" + std::to_string(100 + i) + ".in";  // 31 characters
    source += "%include \"" + name + "\"\n";
    Put("PROJ/" + name, "");
  }
  Put("PROJ/FULL.ASM", source);
  recorder_.events.clear();
  std::vector<std::string> lines = Scan({"C:\\PROJ\\FULL.ASM"});
  // 16 + 21 * 34 = 730 < 750; the 22nd item would reach 764.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 21u * 34u);
  EXPECT_EQ(std::count(recorder_.events.begin(), recorder_.events.end(), "note Too many headers to fit on a line."), 1);
}

using ScannerListings = testing::SampleDrive;

// The run's first step: the old MISSING.VF goes, in whatever case it is spelled, and
// the listing the scan then shares knows it is gone; a directory of that name stays.
TEST_F(ScannerListings, DeleteMissingListLeavesTheSharedListingKnowingItIsGone) {
  Put("PROJ/missing.vf", "OLD.H is missing from A.C\r\n");
  Put("PROJ/A.C", "#include \"old.h\"\n");
  DirectoryIndex listings;
  DeleteMissingList(&listings);
  EXPECT_FALSE(std::filesystem::exists(Host("PROJ/missing.vf")));
  EXPECT_FALSE(listings.IsOrdinaryFile("MISSING.VF"));
  EXPECT_TRUE(listings.IsOrdinaryFile("A.C"));
  {
    DependencyScanner scanner({"C:\\INC", 150}, nullptr, ScanMethod::Memoised, &listings);
    std::string line = "A.OBJ: A.C";
    scanner.ScanDependencies("A.C", &line);
    EXPECT_EQ(line, "A.OBJ: A.C");
  }
  EXPECT_EQ(Get("PROJ/MISSING.VF"), "C:\\INC\\OLD.H is missing from A.C\r\n");

  std::filesystem::remove(Host("PROJ/MISSING.VF"));
  std::filesystem::create_directories(Host("PROJ/Missing.VF"));
  DirectoryIndex again;
  DeleteMissingList(&again);
  EXPECT_TRUE(std::filesystem::is_directory(Host("PROJ/Missing.VF")));
}

INSTANTIATE_TEST_SUITE_P(BothMethods, ScannerTest, ::testing::Values(ScanMethod::Memoised, ScanMethod::Plain),
                         [](const auto& info) { return info.param == ScanMethod::Plain ? "Plain" : "Memoised"; });

// The memoised scan must give exactly what the plain one gives: dependency lines,
// MISSING.VF and notices, on trees with every kind of lookup in them. Progress rows
// are the same too, except that once a line is full the memoised scan leaves out the
// headers behind it that would record nothing: its rows are then a subsequence.
struct TreeShape {
  const char* label;
  size_t name_padding;  // long names fill the dependency lines
  int missing_per_ten;  // includes of headers that exist nowhere
};

class ScanMethodsAgree : public testing::SampleDrive, public ::testing::WithParamInterface<TreeShape> {};

bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  size_t k = 0;
  for (const std::string& w : whole)
    if (k < part.size() && part[k] == w) ++k;
  return k == part.size();
}

TEST_P(ScanMethodsAgree, OnAGeneratedTree) {
  const TreeShape shape = GetParam();
  std::mt19937 rng(20261220);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Some sources and some headers lie in C:\PROJ\SUB, where their quoted includes
  // look first.
  const int kLocal = 16, kIncluded = 6, kSources = 24, kBeside = 6;
  const std::string pad(shape.name_padding, 'x');
  auto local = [&](int i) { return "loc" + pad + std::to_string(i) + ".h"; };
  auto inc = [&](int i) { return "Inc" + pad + std::to_string(i) + ".h"; };
  auto random_include = [&]() -> std::string {
    if (pick(10) < shape.missing_per_ten) return "#include \"nothere" + std::to_string(pick(5)) + ".h\"\n";
    switch (pick(11)) {
      // Names with a directory: from C:\PROJ into SUB, from SUB up again.
      case 9: return "#include \"sub\\" + local(pick(kBeside)) + "\"\n";
      case 0: return "  include " + inc(pick(kIncluded)) + "\r\n";  // assembler
      case 1: return "#include <" + inc(pick(kIncluded)) + ">\r\n";
      case 2: return "#include \"" + dos::ToUpper(local(pick(kLocal))) + "\"\n";  // other case
      case 3: return std::string(300, '-') + "#include \"" + local(pick(kLocal)) + "\"\n";
      case 10:  // found beside a file of SUB; missing from C:\PROJ, as ..\SUB lies off the tree
        if (shape.missing_per_ten > 0) return "  include \"..\\SUB\\" + local(pick(kBeside)) + "\"\r\n";
        [[fallthrough]];
      case 4:  // a directory: never found
        if (shape.missing_per_ten > 0) return "#include \"subdir.h\"\n";
        [[fallthrough]];
      default: return "#include \"" + local(pick(kLocal)) + "\"\n";
    }
  };
  auto body = [&](int includes) {
    std::string text = "/* generated */\r\n";
    for (int k = 0; k < includes; ++k) text += random_include() + "int x" + std::to_string(k) + ";\n";
    return text;
  };
  for (int i = 0; i < kLocal; ++i) Put("PROJ/" + local(i), body(2));
  for (int i = 0; i < kBeside; ++i) Put("PROJ/SUB/" + local(i), body(2));
  for (int i = 0; i < kIncluded; ++i) Put("INC/" + dos::ToUpper(inc(i)), body(2));
  std::filesystem::create_directories(Host("PROJ/subdir.h"));
  std::vector<std::string> sources;
  for (int i = 0; i < kSources; ++i) {
    std::string name = "SRC" + std::to_string(i) + ".C";
    Put("PROJ/" + name, body(8));
    if (i % 4 == 1) {
      Put("PROJ/SUB/" + name, body(8));
      sources.push_back(i % 8 == 1 ? "C:\\PROJ\\SUB\\" + name : "SUB\\" + name);
      continue;
    }
    sources.push_back(i % 3 == 0 ? "C:\\PROJ\\" + name : name);
  }
  sources.push_back("C:\\PROJ\\ABSENT.C");

  struct Outcome {
    std::vector<std::string> lines, notices, rows;
    std::string missing_list;
    bool missing = false;
  };
  auto run = [&](ScanMethod method, int max_lines) {
    std::filesystem::remove(Host("PROJ/MISSING.VF"));
    Outcome o;
    Recorder recorder;
    {
      DependencyScanner scanner({"C:\\INC", max_lines}, &recorder, method);
      for (const std::string& s : sources) {
        std::string line = s.substr(0, s.find('.'));
        scanner.ScanDependencies(s, &line);
        o.lines.push_back(line);
      }
      o.missing = scanner.missing_headers();
    }
    for (const std::string& e : recorder.events) (e.rfind("note ", 0) == 0 ? o.notices : o.rows).push_back(e);
    o.missing_list = Get("PROJ/MISSING.VF");
    return o;
  };
  for (int max_lines : {150, 6}) {
    SCOPED_TRACE(max_lines);
    Outcome plain = run(ScanMethod::Plain, max_lines);
    Outcome memo = run(ScanMethod::Memoised, max_lines);
    EXPECT_EQ(memo.lines, plain.lines);
    EXPECT_EQ(memo.missing_list, plain.missing_list);
    EXPECT_EQ(memo.missing, plain.missing);
    EXPECT_EQ(memo.notices, plain.notices);
    const bool lines_fill = std::count(plain.notices.begin(), plain.notices.end(),
                                       std::string("note ") + kTooManyHeadersMessage) > 0;
    if (lines_fill) {
      EXPECT_TRUE(IsSubsequence(memo.rows, plain.rows));
    } else {
      EXPECT_EQ(memo.rows, plain.rows);
    }
    // The tree exercises what it is meant to.
    EXPECT_TRUE(std::any_of(plain.lines.begin(), plain.lines.end(), [](const std::string& l) {
      return l.find(" SUB\\loc") != std::string::npos || l.find(" C:\\PROJ\\SUB\\loc") != std::string::npos;
    })) << "no header found beside a source of SUB";
    EXPECT_EQ(plain.missing, shape.missing_per_ten > 0);
    if (shape.missing_per_ten > 0) {
      EXPECT_NE(plain.missing_list.find("SUBDIR.H is missing"), std::string::npos);
    }
    if (max_lines == 150) {
      EXPECT_EQ(lines_fill, shape.name_padding > 0);
      // Without anything to record, a full line ends the work on its source.
      if (lines_fill && !plain.missing) {
        EXPECT_LT(memo.rows.size(), plain.rows.size());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, ScanMethodsAgree,
                         ::testing::Values(TreeShape{"ShortNames", 0, 1}, TreeShape{"FullLines", 40, 1},
                                           TreeShape{"FullLinesNothingMissing", 40, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace veldo
