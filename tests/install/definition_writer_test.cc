/*
 * Checks the files the installer writes for the tool definitions, and the DOS commands that unpack
 * a brand's ready-made ones. Blocks of loosely spaced text go in, the writers trim them, and the
 * tests compare the bytes on a test drive or load them back through the readers in common.
 * WriteDefinitionBlock keeps a block's line order, while WriteLastmacsFile puts the 11 definition
 * lines of each of the five blocks in macro-field order and also fills extensions in the setup
 * record.
 */
#include "install/definition_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "common/definition_file.h"
#include "common/lastmacs_file.h"
#include "common/tool_slots.h"
#include "install/brands.h"
#include "install/first_setup_file.h"
#include "support/test_drive.h"

namespace installer {
namespace {

TEST(WriteDefinitionBlock, Writes31TrimmedLinesThatReadBackAsADefinitionFile) {
  veldo::testing::TestDrive drive;
  drive.MakeDir("VELDO");
  DefinitionBlock block;
  block[0] = "  occ ";
  block[1] = "obj";
  block[2] = "c";
  block[4] = "-ms\t";
  block[11] = "  The compiler.";
  block[29] = "last help line";
  // The file's 31st line is the empty one that closes the help, so whatever the block holds at
  // index 30 must not reach the disk.
  block[30] = "never written";
  std::string path = DefinitionPathIn("C:\\VELDO", 0);
  EXPECT_EQ(path, "C:\\VELDO\\LANG1.VF");
  ASSERT_TRUE(WriteDefinitionBlock(path, &block));
  std::string bytes = drive.Get("VELDO/LANG1.VF");
  // Index 3 was never set and still takes up a line. Every index keeps its position this way,
  // since the reader finds fields by line number.
  std::string want = "occ\r\nobj\r\nc\r\n\r\n-ms\r\n";
  for (int i = 5; i < 11; ++i) want += "\r\n";
  want += "The compiler.\r\n";
  for (int i = 12; i < 29; ++i) want += "\r\n";
  want += "last help line\r\n\r\n";
  EXPECT_EQ(bytes, want);
  auto read = veldo::ReadDefinitionFile(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->lines[veldo::kDefCompileCmd], "occ");
  EXPECT_EQ(read->lines[veldo::kDefModel1], "-ms");
  EXPECT_EQ(read->help.front(), "The compiler.");
}

TEST(WriteLastmacsFile, Writes55LinesInFieldOrderAndCopiesTheCodeExtensions) {
  veldo::testing::TestDrive drive;
  DefinitionBlocks blocks;
  const char* lines[11] = {"occ", "obj", "c", "-c", "-ms", "-mm", "-ml", "", "-g", "-w", "   "};
  // The added line feed must be trimmed like any blank, or each value would take two lines in the
  // file.
  for (int i = 0; i < 11; ++i) blocks[0][i] = std::string(lines[i]) + "\n";
  blocks[1][2] = " asm ";
  blocks[3][0] = "olink";
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
  ASSERT_TRUE(WriteLastmacsFile(LastmacsPathIn("C:"), &blocks, &setup));
  std::string want = "occ\r\n-c\r\n-ms\r\n-mm\r\n-ml\r\n\r\n-g\r\n-w\r\n\r\nobj\r\nc\r\n";
  want += std::string("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nasm\r\n");
  for (int i = 0; i < 11; ++i) want += "\r\n";
  want += "olink\r\n";
  for (int i = 1; i < 11; ++i) want += "\r\n";
  for (int i = 0; i < 11; ++i) want += "\r\n";
  EXPECT_EQ(drive.Get("LASTMACS.VF"), want);
  EXPECT_EQ(veldo::SlotText(setup.source_ext_1), "c");
  EXPECT_EQ(veldo::SlotText(setup.source_ext_2), "asm");
  EXPECT_EQ(veldo::SlotText(setup.source_ext_3), "");
  EXPECT_EQ(blocks[0][0], "occ");  // the blocks are normalised in place
}

// The file the installer writes is the one the generator's project macros read: each
// slot's macros are its block's definition lines in macro-field order, trimmed.
TEST(WriteLastmacsFile, ReadsBackAsEveryBlocksDefinitionLines) {
  veldo::testing::TestDrive drive;
  DefinitionBlocks blocks;
  for (int slot = 0; slot < veldo::kToolSlotCount; ++slot)
    for (int line = 0; line < veldo::kDefinitionLineCount; ++line)
      blocks[slot][line] = " l" + std::to_string(line) + "s" + std::to_string(slot) + "\t";
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
  ASSERT_TRUE(WriteLastmacsFile(LastmacsPathIn("C:\\"), &blocks, &setup));
  auto read = veldo::ReadLastmacsFile("C:\\LASTMACS.VF");
  ASSERT_TRUE(read);
  for (int slot = 0; slot < veldo::kToolSlotCount; ++slot) {
    const veldo::SlotMacros& m = (*read)[slot];
    const std::string s = "s" + std::to_string(slot);
    EXPECT_EQ(m[veldo::FieldIndex(veldo::MacroField::compile_cmd)], "l0" + s);
    EXPECT_EQ(m[veldo::FieldIndex(veldo::MacroField::target_ext)], "l1" + s);
    EXPECT_EQ(m[veldo::FieldIndex(veldo::MacroField::dep_ext)], "l2" + s);
    EXPECT_EQ(m[veldo::FieldIndex(veldo::MacroField::compile_only_cmd)], "l3" + s);
    EXPECT_EQ(m[veldo::FieldIndex(veldo::MacroField::model1)], "l4" + s);
    EXPECT_EQ(m[veldo::FieldIndex(veldo::MacroField::flags2)], "l10" + s);
  }
}

// Every file the installer writes into the product directory: a new one gets its
// upper-case DOS name, an existing one in lower case is replaced under that name and
// no second file appears beside it.
TEST(InstallerFileNames, NewFilesAreUpperCaseAndAnExistingFileKeepsItsName) {
  struct Case {
    const char* name;  // as created
    // Called once for each fresh drive, so each writer builds its blocks and record anew instead
    // of reusing ones normalised by an earlier run.
    std::function<bool()> write;
  };
  const Case cases[] = {
      {"LANG1.VF",
       [] {
         DefinitionBlock block;
         block[0] = "occ";
         return WriteDefinitionBlock(DefinitionPathIn("C:\\VELDO", 0), &block);
       }},
      {"LIB.VF",
       [] {
         DefinitionBlock block;
         block[0] = "olib";
         return WriteDefinitionBlock(DefinitionPathIn("C:\\VELDO\\", 4), &block);
       }},
      {"LASTMACS.VF",
       [] {
         DefinitionBlocks blocks;
         blocks[0][0] = "occ";
         veldo::SetupRecord setup = veldo::EmptySetupRecord();
         return WriteLastmacsFile(LastmacsPathIn("C:\\VELDO"), &blocks, &setup);
       }},
      {"VELDO.INI",
       [] {
         veldo::SetupRecord r = veldo::EmptySetupRecord();
         PrepareSetupRecord("Y", &r);
         return WriteSetupFile("C:\\VELDO", r);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    std::string lower = name;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The first pass starts with an empty VELDO directory, the second with a lower-case file
    // already in it.
    for (const std::string& existing : {std::string(), lower}) {
      veldo::testing::TestDrive drive;
      drive.MakeDir("VELDO");
      if (!existing.empty()) drive.Put("VELDO/" + existing, "old\r\n");
      ASSERT_TRUE(c.write());
      std::set<std::string> names;
      // Listing the host directory shows the real spelling and would reveal a second file that
      // differs only in case.
      for (const auto& entry : std::filesystem::directory_iterator(drive.Host("VELDO")))
        names.insert(entry.path().filename().string());
      const std::string want = existing.empty() ? name : existing;
      EXPECT_EQ(names, std::set<std::string>{want});
      EXPECT_NE(drive.Get("VELDO/" + want), "old\r\n");
    }
  }
}

TEST(BrandCommands, UnpackAndRenameTheBrandsFiles) {
  auto bcc = BrandCommands(1, false, "PKUNZIP", "A:", "C:\\VELDO");
  ASSERT_EQ(bcc.size(), 2u);
  EXPECT_EQ(bcc[0], "PKUNZIP A:\\CONFIGS.ZIP *.BCC C:\\VELDO");
  // The rename comes second because it works on the files the first command unpacked.
  EXPECT_EQ(bcc[1], "ren C:\\VELDO\\*.BCC *.VF");
  // This brand also unpacks the *.EXE files, which keep their extension. The closing backslash of
  // the target is passed on as given but not doubled in the rename.
  auto demo = BrandCommands(3, false, "PKUNZIP", "A:", "C:\\VELDO\\");
  ASSERT_EQ(demo.size(), 3u);
  EXPECT_EQ(demo[0], "PKUNZIP A:\\CONFIGS.ZIP *.DEM C:\\VELDO\\");
  EXPECT_EQ(demo[1], "PKUNZIP A:\\CONFIGS.ZIP *.EXE C:\\VELDO\\");
  EXPECT_EQ(demo[2], "ren C:\\VELDO\\*.DEM *.VF");
  // With self-unpacking archives CONFIGS.EXE is itself the command, so the empty unzip command
  // doesn't matter. The target is quoted because of its space.
  auto exe = BrandCommands(12, true, "", "A:\\DISK", "D:\\MY TOOLS");
  EXPECT_EQ(exe[0], "A:\\DISK\\CONFIGS.EXE *.ZOR \"D:\\MY TOOLS\"");
  // Brand numbers start at 1, and 12 still has commands; 0 and 13 lie just outside and give none.
  EXPECT_TRUE(BrandCommands(0, false, "PKUNZIP", "A:", "C:\\VELDO").empty());
  EXPECT_TRUE(BrandCommands(13, false, "PKUNZIP", "A:", "C:\\VELDO").empty());
  EXPECT_EQ(BrandEntries().size(), 13u);
  // The list is indexed by brand number: entry 3 is the demo brand whose commands are checked
  // above.
  EXPECT_EQ(BrandEntries()[3], "Orvane Demo");
}

}  // namespace
}  // namespace installer
