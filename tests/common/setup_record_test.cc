/*
 * Pins the setup record to its fixed 1810-byte file image. One test checks where the fields lie;
 * the others load a patterned image with SetupFromBytes or fill slots directly, then compare the
 * bytes from SetupToBytes or the text from SlotText. Together they hold the rules for input of the
 * wrong length and for strings that are shorter or longer than their slot. Each test builds its
 * own record, so their order does not matter.
 */
#include "common/setup_record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace veldo {
namespace {

// Changing the type, width or order of a member shifts the ones after it, and existing files would
// then be read into the wrong fields. pad_1689 takes up the odd byte so that the two-byte words
// start at the even offset 1690.
TEST(SetupRecordTest, FieldOffsetsMatchTheFile) {
  struct Case {
    size_t offset, expected;
    const char* name;
  };
  const Case cases[] = {
      {offsetof(SetupRecord, colour_help_bar), 11, "colour_help_bar"},
      {offsetof(SetupRecord, code_dir), 12, "code_dir"},
      {offsetof(SetupRecord, source_ext_1), 29, "source_ext_1"},
      {offsetof(SetupRecord, reserved_46), 46, "reserved_46"},
      {offsetof(SetupRecord, source_ext_2), 63, "source_ext_2"},
      {offsetof(SetupRecord, source_ext_3), 80, "source_ext_3"},
      {offsetof(SetupRecord, default_def_name), 114, "default_def_name"},
      {offsetof(SetupRecord, default_map_name), 164, "default_map_name"},
      {offsetof(SetupRecord, extra_ext), 314, "extra_ext"},
      {offsetof(SetupRecord, obj_dir), 464, "obj_dir"},
      {offsetof(SetupRecord, exe_dir), 514, "exe_dir"},
      {offsetof(SetupRecord, build_make), 564, "build_make"},
      {offsetof(SetupRecord, build_response), 570, "build_response"},
      {offsetof(SetupRecord, build_lib_response), 573, "build_lib_response"},
      {offsetof(SetupRecord, build_map), 576, "build_map"},
      {offsetof(SetupRecord, build_lint), 579, "build_lint"},
      {offsetof(SetupRecord, build_clear), 582, "build_clear"},
      {offsetof(SetupRecord, response_prefix), 585, "response_prefix"},
      {offsetof(SetupRecord, def_ext), 588, "def_ext"},
      {offsetof(SetupRecord, use_def_files), 591, "use_def_files"},
      {offsetof(SetupRecord, model_libs), 609, "model_libs"},
      {offsetof(SetupRecord, pad_1689), 1689, "pad_1689"},
      {offsetof(SetupRecord, multi_deps), 1690, "multi_deps"},
      {offsetof(SetupRecord, name_from_code), 1692, "name_from_code"},
      {offsetof(SetupRecord, target_kind), 1694, "target_kind"},
      {offsetof(SetupRecord, asm_semicolon), 1696, "asm_semicolon"},
      {offsetof(SetupRecord, all_dirs), 1700, "all_dirs"},
      {offsetof(SetupRecord, all_files), 1702, "all_files"},
      {offsetof(SetupRecord, compiler_res), 1704, "compiler_res"},
      {offsetof(SetupRecord, lib_deps_obj), 1706, "lib_deps_obj"},
      {offsetof(SetupRecord, makefile_comments), 1708, "makefile_comments"},
      {offsetof(SetupRecord, use_local_setup), 1710, "use_local_setup"},
      {offsetof(SetupRecord, backups), 1712, "backups"},
      {offsetof(SetupRecord, model_letters), 1714, "model_letters"},
      {offsetof(SetupRecord, relative_paths), 1716, "relative_paths"},
      {offsetof(SetupRecord, max_include_lines), 1718, "max_include_lines"},
      {offsetof(SetupRecord, write_res_files), 1720, "write_res_files"},
      {offsetof(SetupRecord, background_char), 1722, "background_char"},
      {offsetof(SetupRecord, reserved_1742), 1742, "reserved_1742"},
      {offsetof(SetupRecord, sound), 1744, "sound"},
      {offsetof(SetupRecord, template_sets), 1746, "template_sets"},
      {offsetof(SetupRecord, text_editor), 1760, "text_editor"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected) << c.name;
  // The offsets say nothing about bytes added after the last field listed; the total size does.
  EXPECT_EQ(sizeof(SetupRecord), 1810u);
}

// A byte image in which every byte differs from its neighbours, so a field read or
// written at a wrong place shows.
std::string PatternImage() {
  std::string bytes(kSetupRecordSize, '\0');
  // Each byte is 7 more than the one before, modulo 256: 3, 10, 17 and so on, with byte 36 at 255
  // and byte 37 at 6. As 7 is odd, a value comes back only after 256 bytes, so a shift by a few
  // bytes cannot go unseen.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return bytes;
}

TEST(SetupRecordTest, ByteImageRoundTripKeepsEveryByte) {
  const std::string image = PatternImage();
  SetupRecord r = EmptySetupRecord();
  SetupFromBytes(image, &r);
  EXPECT_EQ(SetupToBytes(r), image);

  // Little endian words where the file has them.
  uint16_t expected_flag = static_cast<uint8_t>(image[1690]) | (static_cast<uint8_t>(image[1691]) << 8);
  // Byte 1690 is 0x39 and byte 1691 is 0x40, so the word must be 0x4039; swapped bytes would give
  // 0x3940.
  EXPECT_EQ(r.multi_deps, expected_flag);
  // One step of the first index spans 360 bytes, so this element is at 609 + 360 = 969, where the
  // pattern has 0x82.
  EXPECT_EQ(static_cast<uint8_t>(r.model_libs[1][0][0]), static_cast<uint8_t>(image[609 + 360]));
}

TEST(SetupRecordTest, StoringAStringKeepsTheBytesAfterItsEnd) {
  SetupRecord r = EmptySetupRecord();
  SetupFromBytes(PatternImage(), &r);
  const std::string before = SetupToBytes(r);
  SetSlot(r.text_editor, "ED");
  const std::string after = SetupToBytes(r);
  // The length is given because a string built from the literal alone would stop at the zero byte
  // and leave the terminator unchecked.
  EXPECT_EQ(after.substr(1760, 3), std::string("ED\0", 3));
  EXPECT_EQ(after.substr(0, 1760), before.substr(0, 1760));
  // The pattern has no zero byte from 1763 to the end of the record, so a store that padded the
  // rest of the slot with zeros would fail here.
  EXPECT_EQ(after.substr(1763), before.substr(1763));
  EXPECT_EQ(SlotText(r.text_editor), "ED");
}

TEST(SetupRecordTest, StoringAnOverlongStringCutsItInsideTheSlot) {
  SetupRecord r = EmptySetupRecord();
  SetupFromBytes(PatternImage(), &r);
  const std::string before = SetupToBytes(r);
  // The slot covers bytes 588 to 590, which leaves room for two characters and the terminator.
  SetSlot(r.def_ext, "ABCDEF");
  const std::string after = SetupToBytes(r);
  EXPECT_EQ(SlotText(r.def_ext), "AB");
  EXPECT_EQ(after.substr(591), before.substr(591));  // use_def_files untouched
}

TEST(SetupRecordTest, SlotWithoutTerminatorReadsWholeWidthOnly) {
  SetupRecord r = EmptySetupRecord();
  // With all three bytes set there is no zero to stop at, so SlotText has to stop at the slot's
  // width rather than run on into the next field.
  std::memset(r.build_make, 'Y', sizeof r.build_make);
  EXPECT_EQ(SlotText(r.build_make), "YYY");
  // IsYes does not need the text to be exactly one Y.
  EXPECT_TRUE(IsYes(r.build_make));
}

TEST(SetupRecordTest, ShortInputOverwritesOnlyWhatWasRead) {
  SetupRecord r = EmptySetupRecord();
  SetSlot(r.text_editor, "KEPT");
  const std::string image = PatternImage();
  // The input ends at byte 99, so def_ext at 588 and text_editor at 1760 must keep what they held.
  // The VF expected below is the default that EmptySetupRecord puts in def_ext.
  SetupFromBytes(std::string_view(image).substr(0, 100), &r);
  const std::string after = SetupToBytes(r);
  EXPECT_EQ(after.substr(0, 100), image.substr(0, 100));
  EXPECT_EQ(SlotText(r.def_ext), "VF");
  EXPECT_EQ(SlotText(r.text_editor), "KEPT");

  // Empty input is the limit of the same rule: it overwrites nothing.
  SetupRecord empty = EmptySetupRecord();
  SetupFromBytes("", &empty);
  EXPECT_EQ(SetupToBytes(empty), SetupToBytes(EmptySetupRecord()));
}

TEST(SetupRecordTest, LongerInputIsCutAtTheRecordSize) {
  SetupRecord r = EmptySetupRecord();
  // The input is 1860 bytes long; copying all of it would write 50 bytes past the end of the
  // record.
  std::string image = PatternImage() + std::string(50, 'X');
  SetupFromBytes(image, &r);
  EXPECT_EQ(SetupToBytes(r), image.substr(0, kSetupRecordSize));
}

}  // namespace
}  // namespace veldo
