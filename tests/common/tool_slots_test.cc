#include "common/tool_slots.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace veldo {
namespace {

// What the names must be for both programs to use them: a base name is a DOS file
// name (definition files are LANG1.VF ...), a menu letter chooses one slot and is
// shown inside its label, a title fits the headings that show it.
TEST(ToolSlotsTest, NamesAreUsableByEveryScreenAndFile) {
  std::set<std::string> bases;
  std::set<char> letters;
  for (int slot = 0; slot < kToolSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    const std::string base(ToolSlotBaseName(slot));
    ASSERT_FALSE(base.empty());
    EXPECT_LE(base.size(), 8u);
    for (char c : base) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || std::isdigit(c)) << base;
    EXPECT_TRUE(bases.insert(base).second) << "two slots named " << base;

    const std::string label(ToolSlotMenuLabel(slot));
    const char letter = ToolSlotMenuLetter(slot);
    EXPECT_NE(label.find(letter), std::string::npos) << label;
    EXPECT_TRUE(letters.insert(static_cast<char>(std::toupper(letter))).second) << "letter " << letter;

    EXPECT_FALSE(ToolSlotTitle(slot).empty());
    EXPECT_LE(ToolSlotTitle(slot).size(), kToolSlotTitleWidth);
    const std::string padded = PaddedToolSlotTitle(slot);
    EXPECT_EQ(padded.size(), kToolSlotTitleWidth);
    EXPECT_EQ(padded.substr(0, ToolSlotTitle(slot).size()), ToolSlotTitle(slot));
  }
  // LASTMACS lies beside the definition files: no slot may take its name.
  EXPECT_EQ(bases.count("lastmacs"), 0u);
}

TEST(ToolSlotsTest, OutOfRangeSlotsHaveNoNames) {
  for (int slot : {-1, kToolSlotCount, 1000}) {
    EXPECT_FALSE(IsValidToolSlot(slot)) << slot;
    EXPECT_EQ(ToolSlotBaseName(slot), "") << slot;
    EXPECT_EQ(ToolSlotMenuLabel(slot), "") << slot;
    EXPECT_EQ(ToolSlotMenuLetter(slot), '\0') << slot;
    EXPECT_EQ(ToolSlotTitle(slot), "") << slot;
    EXPECT_EQ(PaddedToolSlotTitle(slot), std::string(kToolSlotTitleWidth, ' ')) << slot;
  }
  EXPECT_TRUE(IsValidToolSlot(0));
  EXPECT_TRUE(IsValidToolSlot(kLibrarianSlot));
}

}  // namespace
}  // namespace veldo
