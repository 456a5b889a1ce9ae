// The compiler configurations shipped in configs.zip: every brand of the list has its
// five definition files and LASTMACS in the formats the generator reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/definition_file.h"
#include "common/dos/drives.h"
#include "common/window/help.h"
#include "install/brands.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace installer {
namespace {

std::string ReadRaw(const std::filesystem::path& p) {
  // Binary mode keeps CR LF as two bytes on any host, which CrLfLines depends on.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Splits at CR LF and treats it as a terminator, not a separator: "a\r\n\r\n" gives "a" and "",
// with no third line. A tail without CR LF fails the test and is left out of the result.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    // EXPECT_NE does not leave the function, so the loop has to. Otherwise npos + 2 would wrap
    // round to 1 and the scan would start again.
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

TEST(ConfigsData, EveryBrandHasItsDefinitionFilesAndProjectMacros) {
  const std::filesystem::path configs = std::filesystem::path(VELDO_SOURCE_DIR) / "data/configs";
  // C: is the shipped configs directory itself, so the definition reader gets DOS paths while
  // ReadRaw opens the same files by host path.
  veldo::testing::TestDrive drive({.drives = "C:=" + configs.string(), .cwd = configs.string()});
  const char* tools[5] = {"LANG1", "LANG2", "LANG3", "LINKER", "LIB"};
  const int lastmacs_order[11] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
  for (int brand = 1; brand <= kBrandCount; ++brand) {
    const std::string ext = BrandExtension(brand);
    SCOPED_TRACE(ext);
    ASSERT_TRUE(std::filesystem::is_directory(configs / ext));
    std::vector<std::string> macros = CrLfLines(ReadRaw(configs / ext / ("LASTMACS." + ext)));
    // Five slots of 11 macros. A wrong count ends the test here, before macros[slot * 11 + i]
    // could run past the end; the last index used is 54.
    ASSERT_EQ(macros.size(), 55u);
    bool has_compiler = false;
    for (int slot = 0; slot < 5; ++slot) {
      const std::string name = std::string(tools[slot]) + "." + ext;
      SCOPED_TRACE(name);
      std::vector<std::string> raw = CrLfLines(ReadRaw(configs / ext / name));
      // 11 definition lines and 20 help lines, the last of them empty.
      ASSERT_EQ(raw.size(), 31u);
      EXPECT_EQ(raw.back(), "");
      auto file = veldo::ReadDefinitionFile("C:\\" + ext + "\\" + name);
      ASSERT_TRUE(file.has_value());
      ASSERT_EQ(file->help.size(), 20u);  // 19 help lines and the closing empty line
      EXPECT_FALSE(file->help.front().empty());
      for (const std::string& h : file->help) EXPECT_LE(h.size(), 36u) << h;
      // The macro reset cuts definition lines at 30 characters: none may be longer, or
      // the fields after it would shift.
      auto reset = veldo::ReadDefinitionLinesForReset("C:\\" + ext + "\\" + name);
      ASSERT_TRUE(reset.has_value());
      for (int i = 0; i < veldo::kDefinitionLineCount; ++i) {
        EXPECT_LE(file->lines[i].size(), 25u) << file->lines[i];
        // The reset reader and the full reader must agree on each definition line, so no shipped
        // line may depend on the cut.
        EXPECT_EQ((*reset)[i], file->lines[i]);
        EXPECT_EQ(macros[slot * 11 + i], file->lines[lastmacs_order[i]]);
      }
      // An empty compile command marks a slot the brand doesn't use, and then its other definition
      // lines must be empty too. A used slot needs both extensions.
      const bool used = !file->lines[veldo::kDefCompileCmd].empty();
      if (used) {
        EXPECT_FALSE(file->lines[veldo::kDefTargetExt].empty());
        EXPECT_FALSE(file->lines[veldo::kDefDepExt].empty());
        EXPECT_LE(file->lines[veldo::kDefDepExt].size(), 3u);
      } else {
        for (const std::string& l : file->lines) EXPECT_EQ(l, "");
      }
      // Slot 0 is the one each brand must fill; the other four may stay unused.
      if (slot == 0) has_compiler = used;
    }
    EXPECT_TRUE(has_compiler);
  }
}

TEST(SetupHelp, HasATopicForEveryCategoryTheInstallerUses) {
  const std::string help = ReadRaw(std::filesystem::path(VELDO_SOURCE_DIR) / "data/help/setup.hlp");
  // Category 7 is not in the list, so a missing topic 7 goes unreported here.
  std::vector<int> categories = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 700};
  for (int c = 601; c <= 630; ++c) categories.push_back(c);
  for (int category : categories) {
    std::vector<std::string> lines;
    EXPECT_TRUE(win::FindHelpTopic(help, category, &lines)) << category;
    EXPECT_GE(lines.size(), 3u) << category;
  }
}

}  // namespace
}  // namespace installer
