#include "common/dos/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(TerminalText, ControlsAndBrokenUtf8BecomeQuestionMarks) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"MAIN.C", "MAIN.C"},
      {"a\x1b[2Jb", "a?[2Jb"},                  // ESC
      {"bell\x07\x7f", "bell??"},               // BEL, DEL
      {"tab\tnl\n", "tab?nl?"},
      {"caf\xc3\xa9.c", "caf\xc3\xa9.c"},       // valid UTF-8 stays
      {"\xe2\x94\x80x", "\xe2\x94\x80x"},       // a box-drawing character stays
      {"\xc2\x9b" "31m", "?31m"},               // C1 CSI is a control too
      {"\xff\xfe", "??"},                       // not UTF-8 at all
      {"\xc3", "?"},                            // cut sequence
      {"\xc0\xaf", "??"},                       // overlong '/'
      {"\xed\xa0\x80", "???"},                  // surrogate
      {"\xf4\x90\x80\x80", "????"},             // past U+10FFFF
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},  // four-byte sequence stays
  };
  for (const Case& c : cases) EXPECT_EQ(dos::ShowControlsAsQuestionMarks(c.in), c.out) << c.in;
}

TEST(TerminalText, OnlyATerminalGetsTheQuestionMarks) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(dos::TextForStream(file, "a\x1b" "b"), "a\x1b" "b");
  std::fclose(file);
}

}  // namespace
