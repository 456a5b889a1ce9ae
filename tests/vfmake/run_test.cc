// vfmake's command line on projects the generator wrote: building with tools on the
// host (scripts on PATH that stand in for the compiler, assembler and linker and log
// their argument vectors), the second run, -j and -k, and every error with its
// message and status; nothing is written beside the drive.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

#include "tests/vfmake/vfmake_fixture.h"

namespace vfmake::test {
namespace {

class RunTest : public VfmakeProject {
 public:
  void SetUp() override {
    VfmakeProject::SetUp();
    Save("VFMAKE_TEST_LOG", Host("CALLS"));
    Save("VFMAKE_TEST_OBJ", std::nullopt);
    // The compiler and assembler write the object of their last file argument in the
    // current directory (or VFMAKE_TEST_OBJ); a source holding "#error" fails after
    // the object is begun, one holding "#noobject" ends well and leaves none.
    const std::string compile =
        "echo \"$(basename \"$0\") $*\" >> \"$VFMAKE_TEST_LOG\"\n"
        "for a in \"$@\"; do [ \"$a\" = \";\" ] || src=\"$a\"; done\n"
        "obj=$(basename \"$src\"); obj=\"${VFMAKE_TEST_OBJ:-.}/${obj%.*}.obj\"\n"
        "echo \"object of $src\" > \"$obj\"\n"
        "if grep -q '#error' \"$src\"; then echo \"$src: error\"; exit 2; fi\n"
        "if grep -q '#noobject' \"$src\"; then rm \"$obj\"; fi\n"
        "echo \"compiled $src\"\n";
    PutTool("cl", compile);
    PutTool("masm", compile);
    PutTool("link",
            "echo \"link $*\" >> \"$VFMAKE_TEST_LOG\"\n"
            "for a in \"$@\"; do rsp=\"$a\"; done\n"
            "cat \"${rsp#@}\" >> \"$VFMAKE_TEST_LOG\"\n"
            "echo linked > ${VFMAKE_TEST_EXE:-MAIN.exe}\n");
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> calls = Lines(Has("CALLS") ? Get("CALLS") : "");
    std::filesystem::remove(Host("CALLS"));
    return calls;
  }
  // A file's time moved on, as an edit would.
  void Touch(const std::string& rel) {
    std::filesystem::last_write_time(Host(rel), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  }
  void Age(const std::string& rel) {
    std::filesystem::last_write_time(Host(rel), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
};

TEST_F(RunTest, BuildsWithHostPathsThenHasNothingToDo) {
  veldo::SetSlot(setup_.obj_dir, "C:\\OBJ");
  std::filesystem::create_directories(Host("OBJ"));
  Save("VFMAKE_TEST_OBJ", Host("OBJ"));
  Generate();
  for (const char* f : {"PROJ/MAIN.C", "PROJ/UTIL.C", "PROJ/FAST.ASM", "PROJ/UTIL.H", "INC/STDIO.H"}) Age(f);
  Ran ran = Vfmake({"-j", "1"});
  EXPECT_EQ(ran.status, kBuilt) << ran.err;
  EXPECT_EQ(ran.err, "");
  // The commands as the make file has them, each followed by what it printed.
  EXPECT_EQ(Lines(ran.out), (std::vector<std::string>{
                                "cl /c /AS /Ox /W3 /G2 C:\\PROJ\\MAIN.c", "compiled " + Host("PROJ/MAIN.C"),
                                "cl /c /AS /Ox /W3 /G2 C:\\PROJ\\UTIL.c", "compiled " + Host("PROJ/UTIL.C"),
                                "masm /DM_I86SM /Mx /W2 C:\\PROJ\\FAST.asm ;", "compiled " + Host("PROJ/FAST.ASM"),
                                "link /NOI /NOE /MAP @MAIN.LNK"}));
  // The tools get host paths, found without regard to case, also in the response file;
  // a "+" that ends a response line is no part of its path.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "cl /c /AS /Ox /W3 /G2 " + Host("PROJ/MAIN.C"),
                         "cl /c /AS /Ox /W3 /G2 " + Host("PROJ/UTIL.C"),
                         "masm /DM_I86SM /Mx /W2 " + Host("PROJ/FAST.ASM") + " ;",
                         "link /NOI /NOE /MAP @MAIN.LNK",
                         Host("OBJ/MAIN") + "+",
                         Host("OBJ/UTIL") + "+",
                         Host("OBJ/FAST"),
                         "MAIN",
                         "MAIN",
                         ";",
                         "nul.def",
                     }));
  EXPECT_TRUE(Has("OBJ/MAIN.obj"));
  EXPECT_TRUE(Has("PROJ/MAIN.exe"));

  // The make file also by its host path, from another directory.
  ASSERT_TRUE(dos::ChangeDirectory("C:\\"));
  ran = Vfmake({Host("PROJ/MAIN.VFF")});
  EXPECT_EQ(ran.status, kBuilt) << ran.err;
  EXPECT_EQ(ran.out, "vfmake: nothing to do: everything is up to date\n");
  EXPECT_TRUE(Calls().empty());

  // A header named by one dependency line: that source again, then the link.
  Touch("PROJ/UTIL.H");
  ran = Vfmake({"MAIN.VFF"});
  EXPECT_EQ(ran.status, kBuilt) << ran.err;
  std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[0], "cl /c /AS /Ox /W3 /G2 " + Host("PROJ/MAIN.C"));
  EXPECT_EQ(calls[1], "link /NOI /NOE /MAP @MAIN.LNK");
  // -B: all of it; -n after a build: the commands, nothing run.
  EXPECT_EQ(Lines(Vfmake({"-B", "-n"}).out).size(), 4u);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(Outside().empty());
}

TEST_F(RunTest, JobsRunSideBySideAndKeepGoingBuildsWhatDoesNotDependOnAFailure) {
  Put("PROJ/UTIL.C", "#error broken\r\n");
  Generate();
  const Ran ran = Vfmake({"-j", "3", "-k"});
  EXPECT_EQ(ran.status, kFailed);
  EXPECT_EQ(ran.err, "vfmake: command failed with status 2 (MAIN.VFF, line 45): cl /c /AS /Ox /W3 /G2  C:\\PROJ\\UTIL.c\n"
                     "vfmake: UTIL.obj removed\n");
  // Both other sources were compiled, the link was not started.
  EXPECT_TRUE(Has("PROJ/MAIN.obj"));
  EXPECT_TRUE(Has("PROJ/FAST.obj"));
  EXPECT_FALSE(Has("PROJ/UTIL.obj"));
  EXPECT_FALSE(Has("PROJ/MAIN.exe"));
  EXPECT_EQ(Calls().size(), 3u);
  EXPECT_TRUE(Outside().empty());
}

TEST_F(RunTest, CompilerResponseFilesCarryTheWordsAsHostPaths) {
  setup_.compiler_res = 1;
  PutTool("cl",
          "echo \"cl $*\" >> \"$VFMAKE_TEST_LOG\"\n"
          "cat \"${1#@}\" >> \"$VFMAKE_TEST_LOG\"\n"
          "for w in $(cat \"${1#@}\"); do src=\"$w\"; done\n"
          "obj=$(basename \"$src\"); echo object > \"${obj%.*}.obj\"\n");
  Generate({"MAIN.C", "FAST.ASM"});
  const Ran ran = Vfmake({"-j", "1"});
  EXPECT_EQ(ran.status, kBuilt) << ran.err;
  // Language 1 only: its words go into BASE.RSP, the assembler's stay on its line.
  const std::vector<std::string> calls = Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "cl @MAIN.RSP");
  EXPECT_EQ(calls[1], "/c /AS /Ox /W3 /G2 " + Host("PROJ/MAIN.C"));
  EXPECT_EQ(calls[2], "masm /DM_I86SM /Mx /W2 " + Host("PROJ/FAST.ASM") + " ;");
  EXPECT_EQ(Lines(ran.out).front(), "cl /c /AS /Ox /W3 /G2 C:\\PROJ\\MAIN.c");
}

TEST_F(RunTest, APlaceboBlockRunsEveryTimeAndNeedMakeNoFile) {
  PutTool("announce", "echo \"announce $*\" >> \"$VFMAKE_TEST_LOG\"\n");
  Put("SHARED/TEMPLATE.VF", TestTemplate("*LINKON\r\n*AA |announce NAME.EXTD|NAME|DONE|PLACEBO|\r\n*LINKOFF\r\n"));
  Generate();
  EXPECT_EQ(Vfmake({}).status, kBuilt);
  Calls();
  const Ran again = Vfmake({});
  EXPECT_EQ(again.status, kBuilt) << again.err;
  EXPECT_EQ(Calls(), std::vector<std::string>{"announce MAIN.PLACEBO"});
  EXPECT_FALSE(Has("PROJ/MAIN.DONE"));
}

TEST_F(RunTest, ASignalStopsTheBuildAndRemovesWhatItsCommandHalfMade) {
  // The compiler begins the first object, then vfmake and it are stopped, as a
  // terminal's Ctrl-C stops both; with -k nothing further starts.
  PutTool("cl",
          "echo \"cl $*\" >> \"$VFMAKE_TEST_LOG\"\n"
          "echo half > MAIN.obj\n"
          "kill -TERM $PPID\n"
          "kill -TERM $$\n");
  Generate();
  const Ran ran = Vfmake({"-j", "1", "-k"});
  EXPECT_EQ(ran.status, kFailed);
  EXPECT_EQ(ran.err,
            "vfmake: command failed with status 143 (MAIN.VFF, line 42): cl /c /AS /Ox /W3 /G2  C:\\PROJ\\MAIN.c\n"
            "vfmake: MAIN.obj removed\n"
            "vfmake: stopped by SIGTERM\n");
  EXPECT_FALSE(Has("PROJ/MAIN.obj"));
  EXPECT_EQ(Calls().size(), 1u);
  // The test's own process has its handlers back.
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(RunTest, ErrorsAreNamedWithTheirStatus) {
  struct Case {
    std::string name;
    std::function<void(RunTest&)> arrange;
    std::vector<std::string> args;
    int status;
    std::string err;
    bool tools_ran;
  };
  const std::vector<Case> cases = {
      {"no make file", [](RunTest& t) { std::filesystem::remove(t.Host("PROJ/MAIN.VFF")); }, {}, kBadMakeFile,
       "vfmake: no make file (*.VFF) in C:\\PROJ; name one\n", false},
      {"several make files", [](RunTest& t) { t.Put("PROJ/OTHER.VFF", "#endstatements\r\n"); }, {}, kBadMakeFile,
       "vfmake: several make files in C:\\PROJ: MAIN.VFF, OTHER.VFF; name one\n", false},
      {"a line it cannot read",
       [](RunTest& t) { t.Put("PROJ/MAIN.VFF", t.Get("PROJ/MAIN.VFF") + "what is this\r\n"); }, {}, kBadMakeFile,
       "vfmake: MAIN.VFF:53: cannot read this line: \"what is this\"\n", false},
      {"an unknown statement", [](RunTest& t) { t.Put("PROJ/MAIN.VFF", "*FASTER\r\n" + t.Get("PROJ/MAIN.VFF")); },
       {}, kBadMakeFile, "vfmake: MAIN.VFF:1: unknown statement \"*FASTER\"\n", false},
      {"a missing tool", [](RunTest& t) { std::filesystem::remove(t.Host("BIN/cl")); }, {}, kFailed,
       "vfmake: cl: not found on PATH (MAIN.VFF, line 42)\n", false},
      {"a missing source", [](RunTest& t) { std::filesystem::remove(t.Host("PROJ/UTIL.C")); }, {}, kFailed,
       "vfmake: source C:\\PROJ\\UTIL.c not found (MAIN.VFF, line 44)\n", false},
      {"a command that ends well and makes nothing", [](RunTest& t) { t.Put("PROJ/MAIN.C", "#noobject\r\n"); },
       {"MAIN.obj"}, kFailed,
       "vfmake: the command ended with 0 but made no MAIN.obj (MAIN.VFF, line 42): cl /c /AS /Ox /W3 /G2  "
       "C:\\PROJ\\MAIN.c\n",
       true},
      {"DOSBox missing", [](RunTest&) {}, {"--dosbox", "--", "MAIN.obj"}, kFailed,
       "vfmake: DOSBox not found: install the package dosbox, or name the program in VFMAKE_DOSBOX\n", false},
      {"a make file on no drive", [](RunTest&) {},
       {"/nonexistent/X.VFF"}, kBadMakeFile, "vfmake: /nonexistent/X.VFF: not on a mapped drive\n", false},
      {"a target no block makes", [](RunTest&) {}, {"NOTHING.obj"}, kBadMakeFile,
       "vfmake: no action block makes NOTHING.obj\n", false},
      {"a memory model that is not there", [](RunTest&) {}, {"-m", "4"}, kBadMakeFile,
       "vfmake: -m needs the memory model 1, 2 or 3\nTry 'vfmake --help' for more information.\n", false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(Host("PROJ"));
    std::filesystem::create_directories(Host("PROJ"));
    Put("PROJ/MAIN.C", "int main(void) { return 0; }\r\n");
    Put("PROJ/UTIL.C", "int util;\r\n");
    Put("PROJ/FAST.ASM", "; fast\r\n");
    ASSERT_TRUE(dos::ChangeDirectory("C:\\PROJ"));
    PutTool("cl", Get("BIN/masm"));
    Generate();
    if (c.name == "DOSBox missing") Save("VFMAKE_DOSBOX", Host("BIN/nodosbox"));
    c.arrange(*this);
    const Ran ran = Vfmake(c.args);
    EXPECT_EQ(ran.status, c.status) << c.name;
    EXPECT_EQ(ran.err, c.err) << c.name;
    EXPECT_EQ(!Calls().empty(), c.tools_ran) << c.name;
    EXPECT_FALSE(Has("PROJ/MAIN.exe")) << c.name;
    EXPECT_TRUE(Outside().empty()) << c.name;
  }
}

TEST_F(RunTest, TwoSourcesOfOneObjectNameAreBothNamed) {
  Put("PROJ/SUB/MAIN.C", "int other;\r\n");
  Generate({"MAIN.C", "SUB/MAIN.C"});
  const Ran ran = Vfmake({});
  EXPECT_EQ(ran.status, kBadMakeFile);
  EXPECT_EQ(ran.err, "vfmake: MAIN.VFF:34: a second action block for MAIN.obj (the first is on line 31)\n");
  EXPECT_TRUE(Calls().empty());
}

TEST_F(RunTest, HelpAndVersion) {
  EXPECT_EQ(Vfmake({"--version"}).out, "vfmake (VELDO-FORGE) " + std::string(VFMAKE_TEST_VERSION) + "\n");
  const Ran help = Vfmake({"--help"});
  EXPECT_EQ(help.status, kBuilt);
  EXPECT_EQ(help.out.rfind("Usage: vfmake [options] [NAME.VFF] [TARGET...]\n", 0), 0u);
}

}  // namespace
}  // namespace vfmake::test
