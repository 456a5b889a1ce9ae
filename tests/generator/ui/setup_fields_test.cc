#include "generator/ui/setup_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/installer_defaults.h"

namespace veldo {
namespace {

std::vector<std::string> Texts(const SetupRecord& r) {
  std::vector<std::string> texts;
  for (const SetupField& f : SetupFields()) texts.push_back(f.access.text(r));
  return texts;
}

void TakeBack(SetupRecord& r, const std::vector<std::string>& texts) {
  for (size_t i = 0; i < texts.size(); ++i) SetupFields()[i].access.take_back(r, texts[i]);
}

// Another text the field's picture accepts.
std::string OtherText(const SetupField& f, const std::string& text) {
  if (f.picture == "Y") return text == "Y" ? "N" : "Y";
  if (f.picture == "<Nn123>") return text == "3" ? "1" : "3";
  if (f.picture == "####") return "77";
  if (f.picture == "??") return "XY";
  return "OTHER";
}

const SetupField& FieldLabelled(std::string_view label) {
  for (const SetupField& f : SetupFields())
    if (f.label == label) return f;
  ADD_FAILURE() << "no field " << label;
  return SetupFields()[0];
}

// Each row reads and stores its own setting and no other one: a row wired to the wrong
// member of the record shows here even where both members hold the same value.
TEST(SetupFieldsTest, EachRowReadsAndStoresItsOwnSetting) {
  SetupRecord base = testing::InstallerDefaults();
  SetSlot(base.text_editor, "Q /E");
  SetSlot(base.exe_dir, "C:\\BIN");
  base.compiler_res = 2;
  const std::vector<std::string> texts = Texts(base);
  ASSERT_EQ(texts.size(), 19u);

  SetupRecord same = base;
  TakeBack(same, texts);
  EXPECT_EQ(SetupToBytes(same), SetupToBytes(base)) << "texts taken back unchanged";

  for (size_t i = 0; i < texts.size(); ++i) {
    const SetupField& f = SetupFields()[i];
    std::vector<std::string> typed = texts;
    typed[i] = OtherText(f, texts[i]);
    SetupRecord r = base;
    TakeBack(r, typed);
    EXPECT_EQ(Texts(r), typed) << f.label;
  }
}

TEST(SetupFieldsTest, ReviewTextsFollowTheSettingsValue) {
  struct Case {
    std::string_view label;
    uint16_t value;
    std::string_view shown;
  } cases[] = {
      {"Backups?:", 1, "On"},
      {"Backups?:", 0, "Off"},
      {"Backups?:", 2, "Off"},  // only 1 is on
      {"Get Name from Code?", 0, "Unique"},
      {"Get Name from Code?", 1, "Code"},
      {"Get Name from Code?", 2, "Code"},  // any value but 0
      {"All Directories?:", 0, " View One Directory"},
      {"Get Multi Deps?", 1, "ON "},
  };
  for (const Case& c : cases) {
    SetupRecord r = testing::InstallerDefaults();
    // The raw value, as a veldo.ini written elsewhere may hold it.
    r.backups = r.name_from_code = r.all_dirs = r.multi_deps = c.value;
    EXPECT_EQ(ReviewValueText(FieldLabelled(c.label), r), c.shown) << c.label << " " << c.value;
  }
}

}  // namespace
}  // namespace veldo
