/*
 * Checks reading, writing, renaming, deleting and dating files through DOS names, and compares the
 * results with the bytes and names on the host. Text mode converts line ends in both directions
 * and ends at Ctrl-Z, while binary mode passes bytes unchanged. A file opened for writing replaces
 * the old one only at a successful Close, so failed and abandoned writes must leave the directory
 * as it was. Appending works on the file itself. Names are matched without regard to case.
 */
#include "common/dos/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

using DosFiles = test::TempDrive;

TEST_F(DosFiles, TextModeTranslatesLineEndsAndStopsAtCtrlZ) {
  ASSERT_TRUE(WriteWholeFile("OUT.TXT", FileKind::Text, "one\ntwo\n\nthree"));
  EXPECT_EQ(HostBytes("OUT.TXT"), "one\r\ntwo\r\n\r\nthree");

  // The literal is split after \x1A because the letters a and f are hex digits and would otherwise
  // join the escape. Only the pair CR LF becomes a line feed; the lone CR after b stays.
  MakeHostFile("IN.TXT", std::string("a\r\nb\rc\r\n\r\nd\x1A" "after"));
  std::string text;
  ASSERT_TRUE(ReadWholeFile("in.txt", FileKind::Text, &text));
  EXPECT_EQ(text, "a\nb\rc\n\nd");
  ASSERT_TRUE(ReadWholeFile("IN.TXT", FileKind::Binary, &text));
  EXPECT_EQ(text, std::string("a\r\nb\rc\r\n\r\nd\x1A" "after"));

  // Line by line, character by character and in blocks give the same text.
  File f = File::Open("IN.TXT", OpenMode::Read, FileKind::Text);
  ASSERT_TRUE(f);
  std::string line, lines;
  while (f.Gets(&line, 80)) lines += line + "|";
  // The bars mark where each call ended: a line keeps its line feed, an empty line is just that,
  // and the last line has none.
  EXPECT_EQ(lines, "a\n|b\rc\n|\n|d|");
  // Rewind has to undo the end reached at Ctrl-Z as well as the position, or the next loop would
  // read nothing.
  ASSERT_TRUE(f.Rewind());
  std::string chars;
  for (int c; (c = f.GetChar()) != EOF;) chars += static_cast<char>(c);
  EXPECT_EQ(chars, "a\nb\rc\n\nd");
  ASSERT_TRUE(f.Rewind());
  // Smaller than the eight translated characters, so the text has to be put together from several
  // reads.
  char buf[4];
  std::string blocks;
  for (size_t n; (n = f.Read(buf, sizeof buf)) > 0;) blocks.append(buf, n);
  EXPECT_EQ(blocks, "a\nb\rc\n\nd");
  EXPECT_TRUE(f.Close());
}

TEST_F(DosFiles, GetsStopsAtTheBufferSize) {
  MakeHostFile("L.TXT", "abcdefgh\r\n");
  File f = File::Open("L.TXT", OpenMode::Read, FileKind::Text);
  std::string line;
  // The size counts a terminating zero, as with fgets: 4 gives three characters, and the next call
  // goes on in the same line.
  ASSERT_TRUE(f.Gets(&line, 4));
  EXPECT_EQ(line, "abc");
  ASSERT_TRUE(f.Gets(&line, 100));
  EXPECT_EQ(line, "defgh\n");
  EXPECT_FALSE(f.Gets(&line, 100));
}

TEST_F(DosFiles, ReadsEndAtTheLimitAndSayThatTheFileWentOn) {
  MakeHostFile("TEN.TXT", "ab\r\ncd\r\nef");  // ten bytes on disk
  struct Case {
    // Counted in bytes on disk, before translation: a limit of 4 covers ab CR LF, which text mode
    // returns as three characters.
    size_t limit;
    FileKind kind;
    std::string read;  // what every way of reading gives
    // True only if bytes remain past the limit. A limit of 10 on this ten-byte file cuts nothing,
    // while a limit of 0 cuts at once.
    bool cut;
  };
  const Case cases[] = {
      {4, FileKind::Text, "ab\n", true},          {4, FileKind::Binary, "ab\r\n", true},
      {10, FileKind::Text, "ab\ncd\nef", false}, {11, FileKind::Binary, "ab\r\ncd\r\nef", false},
      {0, FileKind::Binary, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + (c.kind == FileKind::Text ? " text" : " binary"));
    File all = File::Open("TEN.TXT", OpenMode::Read, c.kind);
    all.LimitReads(c.limit);
    EXPECT_EQ(all.ReadAll(), c.read);
    EXPECT_EQ(all.Cut(), c.cut);
    File lines = File::Open("TEN.TXT", OpenMode::Read, c.kind);
    lines.LimitReads(c.limit);
    std::string line, got;
    while (lines.Gets(&line, 100)) got += line;
    EXPECT_EQ(got, c.read);
    EXPECT_EQ(lines.Cut(), c.cut);
    File blocks = File::Open("TEN.TXT", OpenMode::Read, c.kind);
    blocks.LimitReads(c.limit);
    char buf[64];
    // Read has filled buf before the string is constructed, because arguments are evaluated before
    // the constructor runs.
    EXPECT_EQ(std::string(buf, blocks.Read(buf, sizeof buf)), c.read);
    EXPECT_EQ(blocks.Cut(), c.cut);
    // The whole-file read fails on a cut file, or gives its first part when asked to.
    std::string whole;
    // Without a place to report the cut, a partial read counts as failure. The call below passes
    // one and gets the first part with success.
    EXPECT_EQ(ReadWholeFile("TEN.TXT", c.kind, &whole, c.limit), !c.cut);
    bool cut = false;
    EXPECT_TRUE(ReadWholeFile("TEN.TXT", c.kind, &whole, c.limit, &cut));
    EXPECT_EQ(whole, c.read);
    EXPECT_EQ(cut, c.cut);
  }
}

TEST_F(DosFiles, WriteReplacesTheFileOfAnyCaseAndKeepsItsMode) {
  MakeHostFile("main.vff", "old");
  chmod(Host("main.vff").c_str(), 0640);
  File f = File::Open("MAIN.VFF", OpenMode::Write, FileKind::Binary);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f.Printf("%s %d", "new", 42));
  EXPECT_EQ(HostBytes("main.vff"), "old");  // nothing replaced before Close
  ASSERT_TRUE(f.Close());
  // One name proves two things: no temporary is left, and the file keeps its spelling on disk
  // although it was opened in upper case.
  EXPECT_EQ(HostNames(), std::vector<std::string>{"main.vff"});
  EXPECT_EQ(HostBytes("main.vff"), "new 42");
  struct stat st;
  ASSERT_EQ(stat(Host("main.vff").c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(DosFiles, WriteRefusesReadOnlyFilesAndDirectories) {
  MakeHostFile("RO.TXT", "keep");
  chmod(Host("RO.TXT").c_str(), 0444);
  MakeHostDir("Dir");
  EXPECT_FALSE(File::Open("ro.txt", OpenMode::Write, FileKind::Text));
  EXPECT_FALSE(File::Open("ro.txt", OpenMode::Append, FileKind::Text));
  EXPECT_FALSE(File::Open("DIR", OpenMode::Write, FileKind::Text));
  EXPECT_FALSE(File::Open("DIR", OpenMode::Read, FileKind::Text));
  EXPECT_FALSE(File::Open("NO\\SUCH\\DIR.TXT", OpenMode::Write, FileKind::Text));
  EXPECT_FALSE(File::Open("Q:\\X.TXT", OpenMode::Write, FileKind::Text));
  EXPECT_FALSE(File::Open("MISSING.TXT", OpenMode::Read, FileKind::Text));
  EXPECT_FALSE(DeleteFile("RO.TXT"));
  EXPECT_EQ(HostBytes("RO.TXT"), "keep");
  // The refused opens must not leave a new or temporary file behind either.
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"Dir", "RO.TXT"}));
}

TEST_F(DosFiles, FailedWriteLeavesTheOldFileWholeAndNoTemporary) {
  MakeHostFile("OUT.TXT", "precious");
  // Covers a failure from the first write on and one that comes after two writes went through.
  for (long ok_writes : {0L, 2L}) {
    testing::FailWritesAfter(ok_writes);
    File f = File::Open("OUT.TXT", OpenMode::Write, FileKind::Text);
    ASSERT_TRUE(f);
    bool all = true;
    // Write stands before the && so that all five calls are made, even after one has failed.
    for (int i = 0; i < 5; ++i) all = f.Write("line\n") && all;
    EXPECT_FALSE(all);
    EXPECT_TRUE(f.Failed());
    // The error sticks: later output is refused, and Close reports failure and does not replace
    // the old file.
    EXPECT_FALSE(f.PutChar('x'));
    EXPECT_FALSE(f.Close());
    // The failure is set outside the File object, so it has to be lifted before other files are
    // written.
    testing::ClearWriteFailure();
    EXPECT_EQ(HostBytes("OUT.TXT"), "precious");
    EXPECT_EQ(HostNames(), std::vector<std::string>{"OUT.TXT"});
  }
  testing::FailWritesAfter(0);
  EXPECT_FALSE(WriteWholeFile("NEW.TXT", FileKind::Text, "x"));
  testing::ClearWriteFailure();
  EXPECT_FALSE(HostExists("NEW.TXT"));
}

TEST_F(DosFiles, AbandonedWriteIsDiscarded) {
  MakeHostFile("OUT.TXT", "old");
  {
    File f = File::Open("OUT.TXT", OpenMode::Write, FileKind::Text);
    ASSERT_TRUE(f.Write("half"));
    // The move hands over the pending write. At the end of the block moved is destroyed without
    // Close, which discards the text.
    File moved = std::move(f);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_TRUE(moved.IsOpen());
  }
  EXPECT_EQ(HostBytes("OUT.TXT"), "old");
  EXPECT_EQ(HostNames(), std::vector<std::string>{"OUT.TXT"});
}

TEST_F(DosFiles, AppendWritesInPlace) {
  MakeHostFile("Log.txt", "a\r\n");
  File f = File::Open("LOG.TXT", OpenMode::Append, FileKind::Text);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f.Write("b\n"));
  ASSERT_TRUE(f.Close());
  EXPECT_EQ(HostBytes("Log.txt"), "a\r\nb\r\n");
  // Append creates a missing file, and binary mode leaves the line feed alone.
  File g = File::Open("NEWLOG.TXT", OpenMode::Append, FileKind::Binary);
  ASSERT_TRUE(g.Write("x\n"));
  ASSERT_TRUE(g.Close());
  EXPECT_EQ(HostBytes("NEWLOG.TXT"), "x\n");
}

TEST_F(DosFiles, ExistsIsDirectoryDelete) {
  MakeHostDir("Sub");
  MakeHostFile("Sub/File.C");
  EXPECT_TRUE(Exists("SUB\\FILE.C"));
  EXPECT_TRUE(Exists("sub"));
  EXPECT_TRUE(IsDirectory("SUB"));
  EXPECT_FALSE(IsDirectory("sub\\file.c"));
  EXPECT_FALSE(Exists("SUB\\NONE.C"));
  // DeleteFile removes files only; a directory is refused.
  EXPECT_FALSE(DeleteFile("SUB"));
  EXPECT_TRUE(DeleteFile("sub\\FILE.c"));
  EXPECT_FALSE(HostExists("Sub/File.C"));
  EXPECT_FALSE(DeleteFile("sub\\FILE.c"));
}

TEST_F(DosFiles, RenameNeverReplacesATargetOfAnyCase) {
  MakeHostFile("PROG.LRS", "source");
  for (const char* existing : {"PROG.LR1", "prog.lr1", "Prog.Lr1"}) {
    MakeHostFile(existing, "target");
    EXPECT_FALSE(RenameFile("PROG.LRS", "PROG.LR1")) << existing;
    EXPECT_EQ(HostBytes("PROG.LRS"), "source");
    EXPECT_EQ(HostBytes(existing), "target");
    // Clears the target so that each spelling is tried alone against the same source.
    std::filesystem::remove(Host(existing));
  }
  EXPECT_EQ(HostNames(), std::vector<std::string>{"PROG.LRS"});
  // The source is found in any case, but the new name is spelled as the caller gave it.
  EXPECT_TRUE(RenameFile("prog.lrs", "PROG.LR1"));
  EXPECT_EQ(HostNames(), std::vector<std::string>{"PROG.LR1"});
  EXPECT_FALSE(RenameFile("PROG.LRS", "OTHER"));  // source gone
}

TEST_F(DosFiles, RenameMovesWithinADriveAndMayChangeCase) {
  MakeHostDir("Sub");
  MakeHostFile("a.c", "x");
  EXPECT_TRUE(RenameFile("A.C", "SUB\\B.C"));
  EXPECT_EQ(HostBytes("Sub/B.C"), "x");
  EXPECT_TRUE(RenameFile("sub\\b.c", "sub\\b.c.old"));
  EXPECT_TRUE(HostExists("Sub/b.c.old"));
  // On disk the name is b.c.old, so the match found for the target is the source itself. Such a
  // change of case is allowed, unlike the last call, where the spelling is already the same.
  EXPECT_TRUE(RenameFile("SUB\\B.C.OLD", "SUB\\B.C.OLD"));
  EXPECT_EQ(HostNames("Sub"), std::vector<std::string>{"B.C.OLD"});
  EXPECT_FALSE(RenameFile("SUB\\B.C.OLD", "SUB\\B.C.OLD"));  // the same name: it exists
}

TEST_F(DosFiles, RenameAcrossDrivesFails) {
  MakeHostFile("X.C");
  // D: lies below C:'s root, so both names are in one host tree. The rename is still expected to
  // fail and leave the source in place.
  drive_.Map("C:=;D:=d");
  EXPECT_FALSE(RenameFile("C:\\X.C", "D:\\X.C"));
  EXPECT_TRUE(HostExists("X.C"));
}

TEST_F(DosFiles, FileTimeRoundTripsThroughTheHost) {
  MakeHostFile("T.C");
  // DOS packing: the date holds years since 1980, month and day, here 14, 3 and 17. The time holds
  // hours, minutes and two-second units, so 13, 45 and 15 mean 13:45:30.
  FileTime t{static_cast<uint16_t>((14 << 9) | (3 << 5) | 17), static_cast<uint16_t>((13 << 11) | (45 << 5) | 15)};
  ASSERT_TRUE(SetFileTime("t.c", t));
  FileTime back;
  ASSERT_TRUE(GetFileTime("T.C", &back));
  EXPECT_EQ(back.date, t.date);
  EXPECT_EQ(back.time, t.time);
  EXPECT_FALSE(GetFileTime("NONE.C", &back));
  // Times outside the DOS range are clamped.
  EXPECT_EQ(PackFileTime(0).date, (1 << 5) | 1);
}

}  // namespace
}  // namespace dos
