/*
 * Tests how a DOS-style command line is split, run and reported, on a temporary drive C:. The
 * fixture puts a small recording script on PATH, so a test can run a command and then read back
 * the words the child received. RunCommand takes a line of text and handles internal commands and
 * path translation, while RunProgram takes ready-made words and leaves them alone. Environment,
 * current directory and standard input belong to the whole process, so what a test changes there
 * has to be put back before the next one runs.
 */
#include "common/dos/runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>

#include "common/dos/drives.h"
#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

using test::OnPath;

TEST(DosCommandLine, SplitsOnBlanksAndGroupsQuotes) {
  using V = std::vector<std::string>;
  // Runs of blanks and tabs count as one separator, and those at either end add no empty word.
  EXPECT_EQ(SplitCommandLine("  ren  *.LRS\t*.LR1 "), (V{"ren", "*.LRS", "*.LR1"}));
  EXPECT_EQ(SplitCommandLine("edit \"C:\\My Files\\a b.c\" x"), (V{"edit", "C:\\My Files\\a b.c", "x"}));
  EXPECT_EQ(SplitCommandLine("a \"\" b"), (V{"a", "", "b"}));
  // A quote inside a word does not end it: pre, "mid dle" and post join into one word, and the
  // quotes themselves are dropped.
  EXPECT_EQ(SplitCommandLine("x pre\"mid dle\"post"), (V{"x", "premid dlepost"}));
  EXPECT_EQ(SplitCommandLine(""), V{});
}

// A drive with a bin directory on PATH holding a child that records its arguments.
class DosRunner : public test::TempDrive {
 protected:
  void SetUp() override {
    MakeHostDir("bin");
    // The brackets make word boundaries and empty arguments visible. The redirection truncates the
    // record, so it holds the latest run only. The mixed-case name lets the tests find the script
    // as rec and as REC.
    WriteScript("Rec", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$RECORD\"\nexit ${EXIT_WITH:-0}\n");
    const char* path = std::getenv("PATH");
    // Copied into a string at once, because the setenv below may invalidate the pointer that
    // getenv returned.
    saved_path_ = path ? path : "";
    // The fixture's directory goes first so that its scripts win over host programs of the same
    // name. The old PATH stays behind it for tools such as zip and readlink.
    setenv("PATH", (Host("bin") + ":" + saved_path_).c_str(), 1);
    setenv("RECORD", Host("record.txt").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    unsetenv("RECORD");
    unsetenv("EXIT_WITH");
  }
  void WriteScript(const std::string& name, const std::string& body) {
    // The kernel needs the #! line to choose the interpreter and the execute bit, set next, to
    // start the file at all.
    MakeHostFile("bin/" + name, "#!/bin/sh\n" + body);
    chmod(Host("bin/" + name).c_str(), 0755);
  }
  std::string Recorded() { return HostBytes("record.txt"); }


  std::string saved_path_;
};

TEST_F(DosRunner, ShellMetacharactersReachTheChildAsPlainText) {
  MakeHostFile("a;b.c");
  MakeHostFile("$(x).c");
  // No shell sees this line. *.c stays as typed although both files made above would match it, and
  // the quotes only group x > y into one word.
  ASSERT_EQ(RunCommand("REC a;b.c $(x).c `id` \"x > y\" | && *.c"), 0);
  EXPECT_EQ(Recorded(), "[a;b.c]\n[$(x).c]\n[`id`]\n[x > y]\n[|]\n[&&]\n[*.c]\n");
  EXPECT_FALSE(HostExists("y"));
  ASSERT_EQ(RunProgram({"rec", "one; rm -rf /", "$HOME"}), 0);
  EXPECT_EQ(Recorded(), "[one; rm -rf /]\n[$HOME]\n");
}

TEST_F(DosRunner, DosPathArgumentsBecomeHostPaths) {
  MakeHostDir("Src");
  MakeHostFile("Src/Main.C");
  // An existing path takes its spelling from the disk. For src\new.c only the directory exists, so
  // Src is corrected and new.c is kept. A trailing backslash becomes a slash, and words without a
  // backslash pass unchanged.
  ASSERT_EQ(RunCommand("rec C:\\SRC\\MAIN.C src\\new.c C:\\SRC\\ -o /C plain.c"), 0);
  EXPECT_EQ(Recorded(), "[" + Host("Src/Main.C") + "]\n[" + Host("Src/new.c") + "]\n[" + Host("Src") +
                            "/]\n[-o]\n[/C]\n[plain.c]\n");
  // RunProgram passes its words exactly as given.
  ASSERT_EQ(RunProgram({"REC", "C:\\SRC\\MAIN.C"}), 0);
  EXPECT_EQ(Recorded(), "[C:\\SRC\\MAIN.C]\n");
}

TEST_F(DosRunner, ExitCodesAndMissingPrograms) {
  setenv("EXIT_WITH", "3", 1);
  EXPECT_EQ(RunCommand("rec"), 3);
  EXPECT_EQ(RunCommand("REC.EXE"), 3);  // a DOS program extension also finds the bare name
  EXPECT_EQ(RunCommand("C:\\BIN\\REC"), 3);
  WriteScript("setup.exe", "exit 5\n");
  EXPECT_EQ(RunCommand("SETUP"), 5);  // a name without extension also finds NAME.EXE
  EXPECT_EQ(RunCommand("c:\\bin\\setup"), 5);
  EXPECT_EQ(RunCommand("NoSuchProgram x"), kRunNotFound);
  EXPECT_EQ(RunProgram({"nosuchprogram"}), kRunNotFound);
  EXPECT_EQ(RunProgram({}), kRunNotFound);
  MakeHostFile("bin/notexec");
  EXPECT_EQ(RunProgram({"notexec"}), kRunNotFound);
  // A blank line is a successful no-op, unlike the empty word list above, which counts as a
  // program not found.
  EXPECT_EQ(RunCommand("   "), 0);
}

TEST_F(DosRunner, InterruptFromTheChildLeavesTheParentRunning) {
  // $PPID is the process that started the script. The default action of either signal would end
  // the test run, so getting exit code 4 back shows that the parent outlived both.
  WriteScript("interrupt", "kill -INT $PPID\nkill -QUIT $PPID\nexit 4\n");
  EXPECT_EQ(RunCommand("INTERRUPT"), 4);
  // The parent's own handling is back afterwards.
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(DosRunner, HooksSurroundEveryChildButNotInternalCommands) {
  std::string trace;
  const ChildHooks hooks{[&] { trace += "<"; }, [&] { trace += ">"; }};
  RunCommand("rec", nullptr, hooks);
  RunCommand("cd \\", nullptr, hooks);
  RunCommand("cd \\none", nullptr, hooks);
  RunCommand("nosuchprogram", nullptr, hooks);
  RunProgram({"rec"}, hooks);
  RunProgram({"rec"});  // no hooks: the terminal is nobody's to lend
  // One pair comes from each of the two hooked rec runs. The failed cd and the program that was
  // not found add nothing, not even an opening "<".
  EXPECT_EQ(trace, "<><>");
}

TEST_F(DosRunner, InternalDriveAndDirectoryCommands) {
  MakeHostDir("d/Work");
  MakeHostDir("Sub/Deeper");
  drive_.Map("C:=;D:=d");
  EXPECT_EQ(RunCommand("cd \\SUB"), 0);
  EXPECT_EQ(CurrentDirectoryFull(), "C:\\Sub");
  EXPECT_EQ(RunCommand("CD deeper"), 0);
  EXPECT_EQ(RunCommand("cd.."), 0);
  EXPECT_EQ(CurrentDirectoryFull(), "C:\\Sub");
  EXPECT_EQ(RunCommand("cd\\"), 0);
  EXPECT_EQ(CurrentDirectoryFull(), "C:\\");
  EXPECT_EQ(RunCommand("cd \\nowhere"), 1);
  EXPECT_EQ(RunCommand("cd a b"), 1);
  // This sets the directory of D: without leaving C:. Each drive keeps its own, so the later d:
  // lands in D:\Work.
  EXPECT_EQ(RunCommand("cd D:\\WORK"), 0);
  EXPECT_EQ(CurrentDrive(), 'C');
  EXPECT_EQ(RunCommand("d:"), 0);
  EXPECT_EQ(CurrentDirectoryFull(), "D:\\Work");
  EXPECT_EQ(RunCommand("Q:"), 1);
  EXPECT_EQ(CurrentDrive(), 'D');
}

TEST_F(DosRunner, InternalRenameWithWildcards) {
  MakeHostDir("Sub");
  // Each file holds its own name, so the contents show afterwards whether a rename overwrote
  // KEEP.LR1.
  for (const char* name : {"PROG.LRS", "other.lrs", "KEEP.LRS", "KEEP.LR1", "Sub/IN.LRS"}) MakeHostFile(name, name);
  EXPECT_EQ(RunCommand("ren *.lrs *.LR1"), 1);  // KEEP.LR1 exists: that one fails
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"KEEP.LR1", "KEEP.LRS", "PROG.LR1", "Sub", "bin", "other.LR1"}));
  EXPECT_EQ(HostBytes("KEEP.LR1"), "KEEP.LR1");
  // Each ? copies one character of the old name, X is literal and * copies the rest: IN.LRS gives
  // I, N, X and then LRS, so INX.LRS.
  EXPECT_EQ(RunCommand("ren SUB\\IN.LRS ??X.*"), 0);
  EXPECT_EQ(HostNames("Sub"), std::vector<std::string>{"INX.LRS"});
  EXPECT_EQ(RunCommand("ren prog.lr1 PROG.OLD"), 0);
  EXPECT_TRUE(HostExists("PROG.OLD"));
  // The new name may repeat the directory of the old one, never name another.
  EXPECT_EQ(RunCommand("ren C:\\SUB\\*.LRS c:\\sub\\*.VF"), 0);
  EXPECT_EQ(HostNames("Sub"), std::vector<std::string>{"INX.VF"});
  EXPECT_EQ(RunCommand("ren PROG.OLD SUB\\PROG.OLD"), 1);
  EXPECT_EQ(RunCommand("ren PROG.OLD"), 1);
  EXPECT_TRUE(HostExists("PROG.OLD"));
}

TEST_F(DosRunner, UnzipFallbackExtractsLikeTheDosProgram) {
  if (!OnPath("zip") || !OnPath("unzip")) GTEST_SKIP() << "zip and unzip are not installed";
  MakeHostDir("pack/docs");
  MakeHostFile("pack/VFE.EXE", "program");
  MakeHostFile("pack/docs/README.VF", "readme");
  ASSERT_TRUE(ChangeDirectory("pack"));
  // The child starts in the DOS current directory, so the archive stores VFE.EXE and
  // docs/README.VF relative to pack.
  ASSERT_EQ(RunProgram({"zip", "-q", "-r", Host("VFAK.ZIP"), "VFE.EXE", "docs"}), 0);
  ASSERT_TRUE(ChangeDirectory("\\"));
  MakeHostDir("Dest");
  MakeHostFile("Dest/VFE.EXE", "old");
  // No target: the current directory; ".ZIP" is added; paths in the archive dropped.
  ASSERT_TRUE(ChangeDirectory("DEST"));
  EXPECT_EQ(RunCommand("PKUNZIP -o C:\\vfak"), 0);
  EXPECT_EQ(HostBytes("Dest/VFE.EXE"), "program");
  EXPECT_EQ(HostBytes("Dest/README.VF"), "readme");
  // A target ending in '\' and a case-blind file pattern.
  MakeHostDir("Two");
  EXPECT_EQ(RunCommand("pkunzip.exe \\VFAK.ZIP C:\\TWO\\ *.exe"), 0);
  EXPECT_EQ(HostNames("Two"), std::vector<std::string>{"VFE.EXE"});
  // The installer's form: patterns first, then a target directory without '\'.
  MakeHostDir("Three");
  EXPECT_EQ(RunCommand("PKUNZIP C:\\VFAK *.vf C:\\THREE"), 0);
  EXPECT_EQ(HostNames("Three"), std::vector<std::string>{"README.VF"});
}

TEST_F(DosRunner, UnzipFallbackReportsTheArchiveAndLeavesNoStaging) {
  if (!OnPath("zip") || !OnPath("unzip")) GTEST_SKIP() << "zip and unzip are not installed";
  MakeHostFile("VFE.EXE", "program");
  // The lower-case archive name differs from the VFAK typed below, which lets the report show
  // whose spelling it carries.
  ASSERT_EQ(RunProgram({"zip", "-q", Host("vfak.zip"), Host("VFE.EXE")}), 0);
  CommandReport report;
  // DEST does not exist yet; the extraction makes it. The exact listing below would also show any
  // staging entry left inside it.
  EXPECT_EQ(RunCommand("PKUNZIP C:\\VFAK C:\\DEST\\", &report), 0);
  EXPECT_TRUE(report.unpacked);
  EXPECT_EQ(report.archive, "C:\\vfak.zip");  // as spelled on disk
  EXPECT_EQ(report.unpack.failure, UnpackFailure::kNone);
  EXPECT_EQ(HostNames("DEST"), std::vector<std::string>{"VFE.EXE"});
  // A missing archive: the program's code and words, and no directory made for it.
  EXPECT_EQ(RunCommand("PKUNZIP C:\\NONE C:\\OTHER\\", &report), 9);
  EXPECT_EQ(report.unpack.failure, UnpackFailure::kProgram);
  EXPECT_FALSE(report.unpack.disk_full);
  EXPECT_NE(report.unpack.output.find("NONE"), std::string::npos);
  EXPECT_FALSE(HostExists("OTHER"));
  // Nothing matched: nothing changes.
  EXPECT_EQ(RunCommand("PKUNZIP C:\\VFAK *.VF C:\\DEST\\", &report), kUnpackNothingMatched);
  EXPECT_EQ(report.unpack.failure, UnpackFailure::kNothingMatched);
  EXPECT_EQ(HostNames("DEST"), std::vector<std::string>{"VFE.EXE"});
}

TEST_F(DosRunner, ARealUnzipProgramReadsNothingFromTheTerminal) {
  // Our input is a pipe for the test, as a terminal would be one that could answer.
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  int saved_input = dup(STDIN_FILENO);
  dup2(pipe_fds[0], STDIN_FILENO);
  // A pkunzip found on PATH is run in place of the fallback, so report.unpacked stays false.
  WriteScript("pkunzip", "readlink /proc/self/fd/0 > \"$RECORD\"\nexit 0\n");
  CommandReport report;
  EXPECT_EQ(RunCommand("PKUNZIP A:\\VFAK", &report), 0);
  // Read now, because the next script writes to the same record file.
  std::string unzip_input = Recorded();
  EXPECT_FALSE(report.unpacked);
  // Other programs keep the program's input.
  WriteScript("other", "readlink /proc/self/fd/0 > \"$RECORD\"\n");
  RunCommand("OTHER");
  std::string other_input = Recorded();
  // Standard input is restored before the checks and before the pipe is closed, so later tests get
  // the original back.
  dup2(saved_input, STDIN_FILENO);
  for (int fd : {saved_input, pipe_fds[0], pipe_fds[1]}) close(fd);
  EXPECT_EQ(unzip_input, "/dev/null\n");
  // Linux shows a pipe as pipe: followed by a number that varies, so only the fixed part is
  // compared.
  EXPECT_EQ(other_input.substr(0, 5), "pipe:");
}

TEST_F(DosRunner, DetachedChildrenHaveNoTerminalAndNoInput) {
  setenv("UNZIP", "-n", 1);
  std::string out;
  // The words start with argv[0]. Both output streams land in out, opening /dev/tty fails without
  // a controlling terminal, and the variables named last are taken out of the child's environment,
  // so UNZIP prints as [] although it was set to -n.
  int code = RunDetached("/bin/sh",
                         {"sh", "-c",
                          "echo out; echo err >&2; readlink /proc/self/fd/0; "
                          "( : </dev/tty ) 2>/dev/null && echo tty || echo no tty; echo \"[$UNZIP]\"; exit 7"},
                         &out, {"UNZIP"});
  unsetenv("UNZIP");
  EXPECT_EQ(code, 7);
  EXPECT_EQ(out, "out\nerr\n/dev/null\nno tty\n[]\n");
  EXPECT_EQ(RunDetached(Host("none"), {"none"}, &out), kRunNotFound);
}

}  // namespace
}  // namespace dos
