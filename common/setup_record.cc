/*
 * Creates setup records and converts them to and from their byte image. The struct is packed and
 * its memory is the file format, so the conversions are plain copies. Both creators zero the
 * record before setting fields, which keeps stray memory out of the file.
 */
#include "common/setup_record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace veldo {

SetupRecord EmptySetupRecord() {
  SetupRecord r;
  std::memset(&r, 0, sizeof r);
  SetSlot(r.def_ext, "VF");
  return r;
}

SetupRecord InstalledSetupRecord(bool colour_screen) {
  static constexpr uint8_t kColourSet[12] = {0x13, 0x31, 0x1B, 0x1B, 0x1B, 0x1E,
                                             0x31, 0x0D, 0x09, 0x0D, 0x03, 0x50};
  static constexpr uint8_t kMonochromeSet[12] = {0x07, 0x70, 0x07, 0x07, 0x07, 0x0F,
                                                 0x70, 0x07, 0x07, 0x07, 0x07, 0x70};
  SetupRecord r;
  std::memset(&r, 0, sizeof r);
  // One copy fills the twelve colour bytes from the first field on, so the tables must follow the
  // struct's field order.
  std::memcpy(&r.colour_main_background, colour_screen ? kColourSet : kMonochromeSet, sizeof kColourSet);

  SetSlot(r.default_def_name, "NONE");
  SetSlot(r.default_map_name, "NONE");
  for (char* slot : {r.build_make, r.spare_567, r.build_response, r.build_lib_response,
                     r.build_map, r.build_lint, r.build_clear}) {
    // The list holds bare pointers, which lose the array size SetSlot deduces, hence the explicit
    // width.
    StoreSlot(slot, 3, "Y");
  }
  SetSlot(r.response_prefix, "@");
  SetSlot(r.def_ext, "VF");
  SetSlot(r.use_def_files, "Y");
  static constexpr const char* kModelNames[kModelCount] = {"SMALL", "MEDIUM", "LARGE"};
  for (int m = 0; m < kModelCount; ++m) SetSlot(r.model_libs[m][0], kModelNames[m]);

  r.multi_deps = 1;
  r.name_from_code = 1;
  r.target_kind = 1;
  r.asm_semicolon = 1;
  r.all_dirs = 1;
  r.lib_deps_obj = 1;
  r.backups = 1;
  r.model_letters = 1;
  r.sound = 1;
  r.max_include_lines = 150;
  r.background_char = 0xFFB0;
  return r;
}

void StoreSlot(char* slot, size_t width, std::string_view text) {
  // With width 0, width - 1 would wrap to a huge count.
  if (width == 0) return;
  // Width 3 leaves room for two characters: "ABC" is stored as "AB".
  size_t n = std::min(text.size(), width - 1);
  std::memcpy(slot, text.data(), n);
  slot[n] = '\0';
}

std::string SetupToBytes(const SetupRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

void SetupFromBytes(std::string_view bytes, SetupRecord* into) {
  std::memcpy(into, bytes.data(), std::min(bytes.size(), sizeof *into));
}

}  // namespace veldo
