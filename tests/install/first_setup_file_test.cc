/*
 * Pins down the first VELDO.INI byte for byte. PrepareSetupRecord fills a record from the colour
 * answer, WriteSetupFile stores it in a directory, and both results are compared with an image
 * that ExpectedImage builds from plain offsets, without using the record type's fields. A field
 * that moves or changes its default therefore shows up as a difference.
 */
#include "install/first_setup_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/setup_record.h"
#include "support/test_drive.h"

namespace installer {
namespace {

// The expected image, built field by field from the offsets of the record layout.
std::string ExpectedImage(bool colour) {
  // Starts as all zeros, so the text fields set below are already terminated and any offset not
  // mentioned is expected to be zero.
  std::string b(veldo::kSetupRecordSize, '\0');
  const unsigned char colours[12] = {0x13, 0x31, 0x1B, 0x1B, 0x1B, 0x1E,
                                     0x31, 0x0D, 0x09, 0x0D, 0x03, 0x50};
  const unsigned char mono[12] = {0x07, 0x70, 0x07, 0x07, 0x07, 0x0F,
                                  0x70, 0x07, 0x07, 0x07, 0x07, 0x70};
  for (int i = 0; i < 12; ++i) b[i] = static_cast<char>(colour ? colours[i] : mono[i]);
  auto put = [&](size_t at, const char* s) { std::memcpy(&b[at], s, std::strlen(s)); };
  put(114, "NONE");
  put(164, "NONE");
  for (size_t at : {564, 567, 570, 573, 576, 579, 582}) put(at, "Y");
  put(585, "@");
  put(588, "VF");
  put(591, "Y");
  put(609, "SMALL");
  // The groups of the three models are 360 bytes apart, at 609, 969 and 1329.
  put(609 + 360, "MEDIUM");
  put(609 + 720, "LARGE");
  // Stores the low byte first whatever the host's byte order: 0xFFB0 at 1722 gives B0 there and FF
  // at 1723.
  auto word = [&](size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
  };
  for (size_t at : {1690, 1692, 1694, 1696, 1700, 1706, 1712, 1714, 1744}) word(at, 1);
  word(1718, 150);
  word(1722, 0xFFB0);
  return b;
}

TEST(PrepareSetupRecord, ColourAndMonochromeGiveTheProductDefaultsByteForByte) {
  for (bool colour : {true, false}) {
    veldo::SetupRecord r;
    // A fill that is neither zero nor a default exposes any field PrepareSetupRecord leaves unset;
    // with a zeroed record such a gap would look correct.
    std::memset(&r, 0xA5, sizeof r);  // whatever the record held before
    PrepareSetupRecord(colour ? "Y" : "N", &r);
    std::string got = veldo::SetupToBytes(r);
    std::string want = ExpectedImage(colour);
    // The reserved fields keep what they held.
    std::memset(&want[46], 0xA5, 17);
    // Bytes 1742 and 1743, directly before the word at 1744. Together with the 17 bytes from 46
    // they are the only ones allowed to keep the fill.
    std::memset(&want[1742], 0xA5, 2);
    EXPECT_EQ(got, want) << (colour ? "colour" : "monochrome");
  }
}

TEST(PrepareSetupRecord, MonochromeStartsWithTheMonochromeAttributes) {
  veldo::SetupRecord r = veldo::EmptySetupRecord();
  PrepareSetupRecord("n", &r);  // anything but "Y" is monochrome
  const unsigned char want[12] = {0x07, 0x70, 0x07, 0x07, 0x07, 0x0F,
                                  0x70, 0x07, 0x07, 0x07, 0x07, 0x70};
  // The 12 attributes are the first bytes of the record, so it can be compared from its start.
  EXPECT_EQ(std::memcmp(&r, want, 12), 0);
}

TEST(WriteSetupFile, WritesTheRecordThatLoadsBackWithTheProductDefaults) {
  veldo::testing::TestDrive drive;
  drive.MakeDir("VELDO");
  veldo::SetupRecord r = veldo::EmptySetupRecord();
  PrepareSetupRecord("Y", &r);
  ASSERT_TRUE(WriteSetupFile("C:\\VELDO\\", r));
  std::string bytes = drive.Get("VELDO/VELDO.INI");
  ASSERT_EQ(bytes.size(), veldo::kSetupRecordSize);
  // The record came from EmptySetupRecord this time, so the reserved bytes must be zero as in the
  // plain image.
  EXPECT_EQ(bytes, ExpectedImage(true));

  veldo::SetupRecord loaded = veldo::EmptySetupRecord();
  veldo::SetupFromBytes(bytes, &loaded);
  EXPECT_EQ(veldo::SlotText(loaded.def_ext), "VF");
  EXPECT_EQ(loaded.target_kind, 1);
  EXPECT_EQ(loaded.use_local_setup, 0);
  EXPECT_EQ(veldo::SlotText(loaded.model_libs[0][0]), "SMALL");
  EXPECT_EQ(veldo::SlotText(loaded.model_libs[1][0]), "MEDIUM");
  EXPECT_EQ(veldo::SlotText(loaded.model_libs[2][0]), "LARGE");

  // Twice with the same answers: the same file.
  ASSERT_TRUE(WriteSetupFile("C:\\VELDO", r));
  // The second write must replace the file, not append to it, and leaving out the closing
  // backslash must lead to the same path.
  EXPECT_EQ(drive.Get("VELDO/VELDO.INI"), bytes);
}

TEST(WriteSetupFile, FailsInADirectoryThatDoesNotExist) {
  veldo::testing::TestDrive drive;
  veldo::SetupRecord r = veldo::EmptySetupRecord();
  PrepareSetupRecord("Y", &r);
  EXPECT_FALSE(WriteSetupFile("C:\\NOWHERE", r));
  // The failed write must not have created the directory on its way.
  EXPECT_FALSE(drive.Has("NOWHERE"));
}

TEST(SetupFilePath, PutsOneBackslashBetweenDirectoryAndName) {
  EXPECT_EQ(SetupFilePath("D:\\VELDO"), "D:\\VELDO\\VELDO.INI");
  EXPECT_EQ(SetupFilePath("D:\\VELDO\\"), "D:\\VELDO\\VELDO.INI");
  // A bare drive gets the backslash too; "C:VELDO.INI" would mean the current directory of C:, not
  // its root.
  EXPECT_EQ(SetupFilePath("C:"), "C:\\VELDO.INI");
}

}  // namespace
}  // namespace installer
