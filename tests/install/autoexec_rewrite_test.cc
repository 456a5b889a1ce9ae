/*
 * Checks the text side of the AUTOEXEC.BAT edit, with strings in and strings out and no drive
 * involved. ClassifyAutoexecLine sorts a line by its head, RewriteAutoexec uses such lines to
 * place the PATH and SET commands, and PathQuestionOffset tells whether and where the user is
 * asked about PATH. The table test runs the last two on the same old text, so each row fixes both
 * the question and the result. The remaining tests cover long lines, binary bytes, the exact
 * offset and the line classes.
 */
#include "install/autoexec_rewrite.h"

#include <gtest/gtest.h>

#include <string>

namespace installer {
namespace {

// Lines joined with '\n' after each, as text mode hands the file over.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\n";
  return out;
}

struct RewriteCase {
  const char* name;
  std::string old_text;
  bool path_question;  // whether the PATH question is asked
  // The first answer is for the PATH command and the second for the SET command: {false, true}
  // adds SET alone, {true, false} adds PATH alone.
  AutoexecAnswers answers;
  std::string new_text;
};

TEST(RewriteAutoexec, RewritesEachKindOfFileAsTheTableShows) {
  const AutoexecAnswers yes{true, true};
  // A PATH line is extended and gets SET below it, even when an ECHO OFF line comes earlier.
  // Without a PATH line the commands go below ECHO OFF or above a SET line, and with none of these
  // they go on top. Lines are trimmed in the first three situations, but a text without such a
  // line keeps its blanks and CRs. A PATH line gets its closing ';' even when the user declines
  // the PATH question.
  const RewriteCase cases[] = {
      {"PATH line ending in ';' gets no doubled ';'",
       Lines({"@ECHO OFF", "PROMPT $P$G", "PATH C:\\DOS;"}), true, yes,
       Lines({"@ECHO OFF", "PROMPT $P$G", "PATH C:\\DOS;C:\\VELDO", "SET VELDOFILES=C:\\VELDO"})},
      {"ECHO OFF line only: SET after it", Lines({"@ECHO OFF", "PROMPT $P$G"}), false,
       {false, true}, Lines({"@ECHO OFF", "SET VELDOFILES=C:\\VELDO", "PROMPT $P$G"})},
      {"'path' in a remark: PATH and SET after ECHO OFF",
       Lines({"@ECHO OFF", "REM path follows", "PROMPT $P$G"}), true, yes,
       Lines({"@ECHO OFF", "PATH C:;C:\\VELDO", "SET VELDOFILES=C:\\VELDO", "REM path follows",
              "PROMPT $P$G"})},
      {"SET line: SET in front of it", Lines({"PROMPT $P$G", "SET TEMP=C:\\TMP"}), false,
       {false, true}, Lines({"PROMPT $P$G", "SET VELDOFILES=C:\\VELDO", "SET TEMP=C:\\TMP"})},
      {"declined PATH question still ends the PATH line with one ';'",
       Lines({"PATH C:\\DOS", "PROMPT $P$G"}), true, {false, true},
       Lines({"PATH C:\\DOS;", "SET VELDOFILES=C:\\VELDO", "PROMPT $P$G"})},
      {"lower-case path= is a PATH line", Lines({"path=c:\\dos"}), true, yes,
       Lines({"path=c:\\dos;C:\\VELDO", "SET VELDOFILES=C:\\VELDO"})},
      {"last PATH line without line feed: the SET after it has none either",
       "@ECHO OFF\nPATH C:\\DOS", false, {false, true},
       "@ECHO OFF\nPATH C:\\DOS;\nSET VELDOFILES=C:\\VELDO"},
      {"last line without line feed stays without one", "@ECHO OFF\nPROMPT $P$G", false,
       {false, true}, "@ECHO OFF\nSET VELDOFILES=C:\\VELDO\nPROMPT $P$G"},
      {"no class: the commands on top, then the old text untouched",
       "  PROMPT $P$G  \r\nREM path\n\tVER", true, yes,
       "PATH C:;C:\\VELDO\nSET VELDOFILES=C:\\VELDO\n  PROMPT $P$G  \r\nREM path\n\tVER"},
      {"trimming: leading blanks and trailing blanks and tabs go",
       Lines({"   @ECHO OFF \t", "  PROMPT $P$G\t\t", "   "}), false, {false, true},
       Lines({"@ECHO OFF", "SET VELDOFILES=C:\\VELDO", "PROMPT $P$G", ""})},
      {"every PATH line is extended", Lines({"PATH C:\\DOS", "PATH %PATH%;D:\\BIN;"}), true,
       yes,
       Lines({"PATH C:\\DOS;C:\\VELDO", "SET VELDOFILES=C:\\VELDO", "PATH %PATH%;D:\\BIN;C:\\VELDO",
              "SET VELDOFILES=C:\\VELDO"})},
      {"SET PATH= is a SET line; the PATH command goes in front of it",
       Lines({"SET PATH=C:\\DOS"}), true, yes,
       Lines({"PATH C:;C:\\VELDO", "SET VELDOFILES=C:\\VELDO", "SET PATH=C:\\DOS"})},
      {"ECHO OFF with PATH only: an empty line follows the PATH command",
       Lines({"ECHO OFF", "REM path"}), true, {true, false},
       Lines({"ECHO OFF", "PATH C:;C:\\VELDO", "", "REM path"})},
      {"empty file: only the new commands", "", false, {false, true},
       "SET VELDOFILES=C:\\VELDO\n"},
      {"nothing asked for: lines trimmed, nothing added", Lines({" SET A=1 "}), false,
       {false, false}, Lines({"SET A=1"})},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the presence of the question is compared here. It depends on the text and not on the
    // answers, and a "path" inside a remark is enough to raise it.
    EXPECT_EQ(PathQuestionOffset(c.old_text).has_value(), c.path_question);
    EXPECT_EQ(RewriteAutoexec(c.old_text, "C:", "C:\\VELDO", c.answers), c.new_text);
  }
}

// The PATH line starts at 11 characters and grows by 13 per round, so it stops at 310 after 23
// rounds; the REM line has 404. Both must come through uncut, with the new directory at the very
// end of the first.
TEST(RewriteAutoexec, KeepsLinesLongerThanTheOldLineBufferWhole) {
  std::string long_path = "PATH C:\\DOS";
  while (long_path.size() < 300) long_path += ";C:\\TOOLS\\BIN";
  std::string long_rem = "REM " + std::string(400, 'x');
  std::string old_text = long_path + "\n" + long_rem + "\n";
  std::string want = long_path + ";C:\\VELDO\nSET VELDOFILES=C:\\VELDO\n" + long_rem + "\n";
  EXPECT_EQ(RewriteAutoexec(old_text, "C:", "C:\\VELDO", {true, true}), want);
}

TEST(RewriteAutoexec, TreatsByte0xFFAndOtherBinaryBytesAsText) {
  // The NUL is added as a string of its own because a literal converted to std::string ends at its
  // first NUL. 0xFF matters because as a signed char it equals -1, the usual value of EOF. In the
  // expected text the NUL in front of "tail" is gone, while the other bytes stay.
  std::string old_text = std::string("@ECHO OFF\n\xFF\x01garbage\x80\n") + std::string(1, '\0') + "tail\n";
  std::string got = RewriteAutoexec(old_text, "C:", "C:\\VELDO", {false, true});
  EXPECT_EQ(got, std::string("@ECHO OFF\nSET VELDOFILES=C:\\VELDO\n\xFF\x01garbage\x80\n") +
                     std::string("tail\n"));
}

TEST(PathQuestionOffset, IsJustAfterTheLineWithTheFirstPath) {
  std::string text = "REM x\nSET CLASSPATH=.\nPATH C:\\DOS\n";
  ASSERT_TRUE(PathQuestionOffset(text).has_value());
  // CLASSPATH contains "PATH", so the second line already counts although it is no PATH command.
  // The offset is 6 + 16 = 22, the start of the third line.
  EXPECT_EQ(*PathQuestionOffset(text), std::string("REM x\nSET CLASSPATH=.\n").size());
  // Here PATH stands in a last line without a line feed, and that raises no question.
  EXPECT_FALSE(PathQuestionOffset("PROMPT $P$G\nPATH C:\\DOS").has_value());
  EXPECT_FALSE(PathQuestionOffset("PROMPT $P$G\n").has_value());
}

// PATH counts even when it stands alone, but SET needs something after it, and SETX is a different
// word. A leading '@' is accepted before ECHO OFF but not before PATH, and ECHO ON belongs to no
// class.
TEST(ClassifyAutoexecLine, UsesTheHeadOfTheTrimmedLine) {
  struct {
    const char* line;
    AutoexecLineClass cls;
  } cases[] = {
      {"PATH C:\\DOS", AutoexecLineClass::Path},  {"  path=c:\\dos", AutoexecLineClass::Path},
      {"PATH", AutoexecLineClass::Path},          {"set temp=c:\\", AutoexecLineClass::Set},
      {"SET", AutoexecLineClass::Other},          {"SETX A", AutoexecLineClass::Other},
      {"@ECHO OFF", AutoexecLineClass::Echo},     {"echo off", AutoexecLineClass::Echo},
      {"ECHO ON", AutoexecLineClass::Other},      {"@PATH C:\\", AutoexecLineClass::Other},
      {"", AutoexecLineClass::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyAutoexecLine(c.line), c.cls) << c.line;
}

}  // namespace
}  // namespace installer
