/*
 * Checks how help text is cut into rows of a given width, up to a row limit, with a table of small
 * cases and two texts too long to fit.
 */
#include "generator/definitions/tool_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldo {
namespace {

using Rows = std::vector<std::string>;

TEST(WrapToolHelpTest, WrapsAtTheWidthAndStopsAtTheRowLimit) {
  const std::string s38(38, 'a'), s40(40, 'b');
  struct Case {
    const char* what;
    std::string text;
    Rows want;
  };
  // A row is closed as soon as it holds 38 characters, so a line end right after it closes
  // another, empty one.
  const std::vector<Case> cases = {
      {"40 characters on two rows", s40 + "\nnext", {std::string(38, 'b'), "bb", "next"}},
      {"exactly 38 characters: an empty row follows", s38 + "\nnext", {s38, "", "next"}},
      {"last line without a line end", "one\ntwo", {"one", "two"}},
      {"final line end adds no row", "one\n", {"one"}},
      {"empty lines are rows", "\n\nx", {"", "", "x"}},
      {"control bytes shown as blanks", "a\tb\rc", {"a b c"}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapToolHelp(c.text, 38, 20), c.want) << c.what;

  std::string forty_lines;
  for (int i = 0; i < 40; ++i) forty_lines += "line " + std::to_string(i) + "\n";
  Rows rows = WrapToolHelp(forty_lines, 38, 20);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.back(), "line 19");

  // A long unbroken text fills the rows and stops.
  EXPECT_EQ(WrapToolHelp(std::string(10000, 'z'), 38, 20).size(), 20u);
}

}  // namespace
}  // namespace veldo
