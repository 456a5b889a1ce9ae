/*
 * Checks how template lines turn into state. ParseTemplateLine takes one line and either appends a
 * directive to the list in a TemplateState or changes a setting there or in the SetupRecord, and
 * its returned effect says which; ReadTemplate does the same for a whole file and adds up the
 * effects. Both write into objects the caller owns, so lines parsed one after another build on
 * each other. The remaining tests cover the keyword table, the built-in default and the path the
 * template is read from.
 */
#include "generator/make/template_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/dos/drives.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

namespace fs = std::filesystem;
using K = DirectiveKind;
using W = TemplateKeyword;
using Fields = std::array<std::string, 5>;

// GoogleTest builds a new fixture for each test, so nothing parsed in one test reaches the next;
// within a test, successive Parse calls share state_ and setup_.
class TemplateScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup_ = EmptySetupRecord();
  }

  // A file put here as NAME is read back by the code under test as C:\NAME, in either case:
  // "empty.vf" is opened as C:\EMPTY.VF below.
  void WriteHost(const std::string& name, const std::string& bytes) { drive_.Put(name, bytes); }
  // Parses one line into a fresh state and returns what was kept, if anything.
  TemplateLineEffect Parse(std::string_view line) { return ParseTemplateLine(line, &state_, &setup_); }

  // Must stay above root_, whose initializer calls drive_.root(): members are initialized in the
  // order they are declared.
  testing::TestDrive drive_;
  const fs::path root_{drive_.root()};
  TemplateState state_;
  SetupRecord setup_{};
};

TEST_F(TemplateScriptTest, RecognitionOrderAndFieldSplitting) {
  struct Case {
    std::string line;
    // When false, the row expects an empty list, and its kind and fields are not looked at.
    bool kept;
    K kind;
    Fields fields;
  };
  // Fields are what stands between bars, and the text before the first bar is dropped. So "*L |x|
  // *LINKON" gives "x" and then " *LINKON", the text after its last bar, while the kind comes from
  // the pattern found.
  const Case cases[] = {
      // A bare section word needs no blank: the line end follows it.
      {"*LINKON\n", true, K::LinkOn, {}},
      {"*linkon\n", true, K::LinkOn, {}},
      {"*LINKOFF\n", true, K::LinkOff, {}},
      {"*LIBON\n", true, K::LibOn, {}},
      {"*LIBOFF\n", true, K::LibOff, {}},
      {"   *E |NAME|.EXE|\n", true, K::E, {"NAME", ".EXE", "", "", ""}},
      // No closing bar still gives the field; no bar gives five empty fields.
      {"*E |NAME\n", true, K::E, {"NAME", "", "", "", ""}},
      {"*E\n ", false, K::E, {}},
      {"*E \n", true, K::E, {}},
      // "*E" directly followed by a bar or a tab matches nothing.
      {"*E|NAME|\n", false, K::E, {}},
      {"*E\tNAME\n", false, K::E, {}},
      {"*EN |x|\n", true, K::EN, {"x", "", "", "", ""}},
      {"*MN |x|\n", true, K::MN, {"x", "", "", "", ""}},
      {"*M |a b |\n", true, K::M, {"a b ", "", "", "", ""}},
      {"*DN |x|\n", true, K::DN, {"x", "", "", "", ""}},
      {"*D |nul.def|\n", true, K::D, {"nul.def", "", "", "", ""}},
      {"*TY |x|\n", true, K::TY, {"x", "", "", "", ""}},
      {"*LN |;|\n", true, K::LN, {";", "", "", "", ""}},
      {"*L ||NAME||+|ALLBUT|\n", true, K::L, {"", "NAME", "", "+", "ALLBUT"}},
      {"*AB |cmd LAN1|NAME|.x|.y|\n", true, K::AB, {"cmd LAN1", "NAME", ".x", ".y", ""}},
      {"*AA |z|\n", true, K::AA, {"z", "", "", "", ""}},
      // The first pattern of the order wins, wherever it stands in the line.
      {"*L |x| *LINKON\n", true, K::LinkOn, {"x", " *LINKON", "", "", ""}},
      {"*C |x| *E |\n", true, K::E, {"x", " *E ", "", "", ""}},
      {"*t |lower case|\n", true, K::T, {"lower case", "", "", "", ""}},
      // A sixth field and all after it are dropped; adjacent bars give empty fields.
      {"*T |1|2||4|5|6|7\n", true, K::T, {"1", "2", "", "4", "5"}},
      // Cleaning: a tab ends the line, line ends and form feeds are blanks, trailing
      // control bytes go.
      {"*T |a\tb|c|\n", true, K::T, {"a", "", "", "", ""}},
      {"*T |a\fb|\r\n", true, K::T, {"a b", "", "", "", ""}},
      {"*T |x\xB0y|\n", true, K::T, {"x", "", "", "", ""}},
      // Comments are lines that do not begin with "*".
      {"; *E |NAME|\n", false, K::E, {}},
      {"\n", false, K::E, {}},
      {"*UNKNOWN |x|\n", false, K::E, {}},
  };
  for (const Case& c : cases) {
    // Fresh objects for each row: the checks below expect exactly one directive or none, which a
    // list carried over from the row before would upset.
    TemplateState state;
    SetupRecord setup = EmptySetupRecord();
    TemplateLineEffect effect = ParseTemplateLine(c.line, &state, &setup);
    SCOPED_TRACE(::testing::Message() << "line: " << c.line);
    EXPECT_EQ(effect.kept, c.kept);
    if (c.kept) {
      // Has to be an ASSERT, since the next lines index the first element.
      ASSERT_EQ(state.list.size(), 1u);
      EXPECT_EQ(DirectiveName(state.list[0].kind), DirectiveName(c.kind));
      EXPECT_EQ(state.list[0].fields, c.fields);
    } else {
      EXPECT_TRUE(state.list.empty());
    }
  }
}

// A directive field keeps 79 characters and the banner 20; what is longer is cut, not refused.
TEST_F(TemplateScriptTest, LongFieldsAreCutToTheirSlots) {
  Parse("*T |" + std::string(90, 'x') + "|\n");
  ASSERT_EQ(state_.list.size(), 1u);
  EXPECT_EQ(state_.list[0].fields[0], std::string(79, 'x'));
  Parse("*B |" + std::string(30, 'b') + "|\n");
  EXPECT_EQ(state_.status_banner, std::string(20, 'b'));
}

TEST_F(TemplateScriptTest, SettingsDirectives) {
  // A *T line whose text holds "*B " is a banner line: the order decides.
  EXPECT_FALSE(Parse("*T |see *B here|\n").kept);
  EXPECT_EQ(state_.status_banner, "see *B here");
  EXPECT_TRUE(Parse("*B |MY TOOLS|\n").banner_changed);
  EXPECT_EQ(state_.status_banner, "MY TOOLS");

  // The include directory loses the blanks at both ends, unlike a list field, where "a b " above
  // keeps its last blank.
  Parse("*INCLUDE | C:\\INC  |\n");
  EXPECT_EQ(state_.include_dir, "C:\\INC");

  Parse("*R |#|\n");
  EXPECT_EQ(state_.response_marker, "#");
  // An empty field is a value too: it clears the marker instead of leaving "#" in place.
  Parse("*R ||\n");
  EXPECT_EQ(state_.response_marker, "");
  EXPECT_TRUE(state_.list.empty());
}

// Digit n sets bit n of the set's word, so 1357 gives 2 + 8 + 32 + 128 = 0x00AA. *MACRO2 writes
// template_sets[1], the number in the word being one above the index.
TEST_F(TemplateScriptTest, MacroDigitSetsAskForSaves) {
  TemplateLineEffect one = Parse("*MACRO2 |1357|\n");
  EXPECT_EQ(one.setup_saves, 1);
  EXPECT_EQ(setup_.template_sets[1], 0x00AA);
  EXPECT_EQ(setup_.template_sets[0], 0);

  // Only 8 leaves a bit, 1 << 8 = 0x0100; the 9 adds nothing.
  EXPECT_EQ(Parse("*macro5 |8x9|\n").setup_saves, 1);
  EXPECT_EQ(setup_.template_sets[4], 0x0100);

  // Without a number the directive writes all five sets and counts one save for each. 0 and 9 have
  // no bit, so the words are overwritten with zero, which also wipes the sets stored above.
  TemplateLineEffect all = Parse("*MACRO |09 x|\n");
  EXPECT_EQ(all.setup_saves, 5);
  for (uint16_t word : setup_.template_sets) EXPECT_EQ(word, 0);

  Parse("*MACRO |12|\n");
  for (uint16_t word : setup_.template_sets) EXPECT_EQ(word, 0x0006);
}

TEST_F(TemplateScriptTest, ActionWordDirectives) {
  const ActionWords defaults = DefaultActionWords();
  EXPECT_EQ(defaults[0], (ActionWordEntry{W::Mac, W::Name, W::None}));
  EXPECT_EQ(defaults[3], (ActionWordEntry{W::Mac, W::Res, W::None}));
  EXPECT_EQ(defaults[5], (ActionWordEntry{W::Mac, W::Name, W::None}));

  // The "all entries" form takes the link and librarian second word from field 3.
  Parse("*AC |MAC|NAME|RES|\n");
  EXPECT_EQ(state_.action_words, defaults);

  // With a number the three fields are the entry's three words in order: NO becomes None, and
  // "cc", being no keyword, becomes Text.
  Parse("*AC2 |NAME|NO|cc|\n");
  EXPECT_EQ(state_.action_words[1], (ActionWordEntry{W::Name, W::None, W::Text}));

  Parse("*AC |RES|DEF|ALL|\n");
  for (int e = 0; e < 6; ++e) {
    // Entries are numbered from 1 in the template, so the trace shows e + 1; indexes 3 and 4 are
    // the two that take ALL from field 3.
    SCOPED_TRACE(e + 1);
    EXPECT_EQ(state_.action_words[e][0], W::Res);
    EXPECT_EQ(state_.action_words[e][1], (e == 3 || e == 4) ? W::All : W::Def);
  }
  EXPECT_EQ(state_.action_words[1][2], W::Text);  // word 3 untouched
  EXPECT_EQ(state_.action_words[0][2], W::None);
}

// A keyword must match the whole text, ignoring case: "name " with its blank and "NAMES" are both
// plain Text, while the empty text and NO both mean None.
TEST_F(TemplateScriptTest, ClassifyKeywordTable) {
  const std::pair<std::string, W> cases[] = {
      {"", W::None},          {"NO", W::None},        {"no", W::None},
      {"NAME", W::Name},      {"Name", W::Name},      {"name ", W::Text},
      {"MAC", W::Mac},        {"RES", W::Res},        {"DEF", W::Def},
      {"ALLBUT", W::AllBut},  {"allbut", W::AllBut},  {"ALL", W::All},
      {"LAN1", W::Lan1},      {"lan2", W::Lan2},      {"LAN3", W::Lan3},
      {"PLACEBO", W::Placebo}, {"+", W::Text},        {"NAMES", W::Text},
  };
  for (const auto& [text, keyword] : cases) {
    EXPECT_EQ(ClassifyKeyword(text), keyword) << "'" << text << "'";
  }
  // Pins the numeric values, so inserting or reordering enumerators ahead of these two fails here.
  EXPECT_EQ(static_cast<int>(W::Placebo), 15);
  EXPECT_EQ(static_cast<int>(W::Text), 10);
}

TEST_F(TemplateScriptTest, MissingFileResetsPerReadSettingsAndKeepsBannerAndIncludeDir) {
  // Values that differ from the defaults go in first, so that a reset can be told from a setting
  // that was left alone.
  state_.response_marker = "#";
  state_.lib_response_ext = ".RSP";
  state_.action_words[0] = {W::Text, W::Text, W::Text};
  state_.status_banner = "OLD";
  state_.include_dir = "C:\\INC";
  state_.list.push_back({});
  setup_.template_sets[2] = 7;
  SetSlot(setup_.response_prefix, "x");

  TemplateReadResult r = ReadTemplate("C:\\NOWHERE\\TEMPLATE.VF", &state_, &setup_);
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), "Can't find template file.  Using defaults.");
  EXPECT_EQ(state_.response_marker, "@");
  EXPECT_EQ(state_.lib_response_ext, ".LNK");
  EXPECT_EQ(state_.action_words, DefaultActionWords());
  EXPECT_EQ(state_.status_banner, "OLD");
  EXPECT_EQ(state_.include_dir, "C:\\INC");
  EXPECT_TRUE(state_.list.empty());
  EXPECT_EQ(setup_.template_sets[2], 0);
  EXPECT_EQ(SlotText(setup_.response_prefix), "@");

  // The failed read left the list empty; the built-in directives come only from this separate
  // call, which also replaces the kept banner.
  LoadDefaultTemplate(&state_);
  EXPECT_EQ(state_.status_banner, "VELDO-FORGE");
  ASSERT_EQ(state_.list.size(), 14u);
  EXPECT_EQ(state_.list[0].kind, K::LinkOn);
  EXPECT_EQ(state_.list[1].fields, (Fields{"", "NAME", "", "+", "ALLBUT"}));
  EXPECT_EQ(state_.list[6].fields, (Fields{"nul.def", "", "", "", ""}));
  EXPECT_EQ(state_.list[9].fields, (Fields{"", "NAME", ".LIB", "", ""}));
  EXPECT_EQ(state_.list[13].kind, K::LibOff);
  ClearTemplate(&state_);
  EXPECT_TRUE(state_.list.empty());
}

TEST_F(TemplateScriptTest, ReadsFileLineByLineInPiecesOf99) {
  WriteHost("empty.vf", "");
  state_.status_banner = "KEEP";
  // An empty file is a successful read with no directives and no message, unlike a missing one.
  TemplateReadResult r = ReadTemplate("C:\\EMPTY.VF", &state_, &setup_);
  EXPECT_TRUE(r.outcome.ok());
  EXPECT_TRUE(r.outcome.message().empty());
  EXPECT_TRUE(state_.list.empty());
  EXPECT_EQ(state_.status_banner, "KEEP");

  // The second piece of a long line is a line of its own: here it holds a *T line.
  std::string long_line = "; " + std::string(97, '-') + "*T |tail|";
  WriteHost("TEMPLATE.VF", "*LINKON\r\n*E |NAME|\r\n" + long_line + "\r\n*MACRO1 |1|\r\n"
                           "*MACRO |2|\r\n*LINKOFF\r\n");
  r = ReadTemplate("C:\\template.VF", &state_, &setup_);
  EXPECT_TRUE(r.outcome.ok());
  EXPECT_TRUE(r.redraw_bar);
  // One save from *MACRO1 and five from *MACRO: the counts of the lines are summed over the file.
  EXPECT_EQ(r.setup_saves, 6);
  // The comment's first piece, "; " and 97 dashes, is exactly 99 characters and is skipped, so the
  // list holds *LINKON, *E, the *T from the second piece and *LINKOFF.
  ASSERT_EQ(state_.list.size(), 4u);
  EXPECT_EQ(state_.list[2].kind, K::T);
  EXPECT_EQ(state_.list[2].fields[0], "tail");
  EXPECT_EQ(state_.list[3].kind, K::LinkOff);
}

// With true the name stays relative to the current directory; with false it goes below the given
// directory, joined by one backslash whether or not the directory already ends in one. The
// extension comes from def_ext.
TEST_F(TemplateScriptTest, PathFollowsScope) {
  SetSlot(setup_.def_ext, "XX");
  EXPECT_EQ(TemplatePath(setup_, true, "C:\\VELDO"), "template.XX");
  EXPECT_EQ(TemplatePath(setup_, false, "C:\\VELDO"), "C:\\VELDO\\template.XX");
  EXPECT_EQ(TemplatePath(setup_, false, "C:\\VELDO\\"), "C:\\VELDO\\template.XX");
}

// The shipped TEMPLATE.VF writes out the built-in default: reading it must give the
// same list, banner and words.
TEST_F(TemplateScriptTest, ShippedTemplateEqualsBuiltInDefault) {
  // Opened as binary so that the line ends reach the reader as they are stored.
  std::ifstream in(std::string(VELDO_SOURCE_DIR) + "/data/support/TEMPLATE.VF", std::ios::binary);
  ASSERT_TRUE(in) << "data/support/TEMPLATE.VF";
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WriteHost("TEMPLATE.VF", bytes);

  TemplateState from_file;
  SetupRecord setup = EmptySetupRecord();
  TemplateReadResult r = ReadTemplate("C:\\TEMPLATE.VF", &from_file, &setup);
  ASSERT_TRUE(r.outcome.ok());
  // A *MACRO line in the shipped file would make this nonzero, and reading the template would then
  // ask for the setup to be saved.
  EXPECT_EQ(r.setup_saves, 0);

  TemplateState built_in;
  LoadDefaultTemplate(&built_in);
  EXPECT_EQ(from_file.list, built_in.list);
  EXPECT_EQ(from_file.status_banner, built_in.status_banner);
  EXPECT_EQ(from_file.action_words, built_in.action_words);
  EXPECT_EQ(from_file.response_marker, built_in.response_marker);
  EXPECT_EQ(from_file.include_dir, "");
}

}  // namespace
}  // namespace veldo
