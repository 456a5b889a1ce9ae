/*
 * Fills a setup record with first-run defaults and writes a record to veldo.ini in a given
 * directory. PrepareSetupRecord has to come first, because WriteSetupFile stores whatever the
 * record holds without checking it.
 */
#include "install/setup_file.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "install/install_paths.h"

namespace veldo {
namespace {

constexpr std::array<uint8_t, 12> kColourSet = {0x13, 0x31, 0x1B, 0x1B, 0x1B, 0x1E,
                                                0x31, 0x0D, 0x09, 0x0D, 0x03, 0x50};
constexpr std::array<uint8_t, 12> kMonochromeSet = {0x07, 0x70, 0x07, 0x07, 0x07, 0x0F,
                                                    0x70, 0x07, 0x07, 0x07, 0x07, 0x70};

}  // namespace

void PrepareSetupRecord(std::string_view colour_answer, SetupRecord* record) {
  SetupRecord& r = *record;
  char reserved_46[sizeof r.reserved_46];
  uint8_t reserved_1742[sizeof r.reserved_1742];
  // The two reserved areas are carried across the memset, so their bytes survive; other fields
  // fall back to zero and keep nothing from an earlier use of the record.
  std::memcpy(reserved_46, r.reserved_46, sizeof reserved_46);
  std::memcpy(reserved_1742, r.reserved_1742, sizeof reserved_1742);
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.reserved_46, reserved_46, sizeof reserved_46);
  std::memcpy(r.reserved_1742, reserved_1742, sizeof reserved_1742);

  // Only an exact "Y" selects colour; "N", "y" or an empty answer selects monochrome.
  const auto& colours = colour_answer == "Y" ? kColourSet : kMonochromeSet;
  // Copies twelve bytes starting at this field, so the record's colour fields must stay adjacent
  // and in the order of the tables above.
  std::memcpy(&r.colour_main_background, colours.data(), colours.size());

  SetSlot(r.default_def_name, "NONE");
  SetSlot(r.default_map_name, "NONE");
  for (char* slot : {r.build_make, r.spare_567, r.build_response, r.build_lib_response,
                     r.build_map, r.build_lint, r.build_clear}) {
    StoreSlot(slot, 3, "Y");
  }
  SetSlot(r.response_prefix, "@");
  SetSlot(r.def_ext, "VF");
  SetSlot(r.use_def_files, "Y");

  static constexpr const char* kModelNames[kModelCount] = {"SMALL", "MEDIUM", "LARGE"};
  // Only the first entry of each model's row gets a name; the others stay zero from the memset.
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
}

std::string SetupFilePath(std::string_view dir) {
  return InstallJoin(dir, dos::WithExtension("veldo", "ini"));
}

bool WriteSetupFile(std::string_view dir, const SetupRecord& record) {
  dos::File f = dos::File::Open(SetupFilePath(dir), dos::OpenMode::Write, dos::FileKind::Binary);
  if (!f) return false;
  f.Write(SetupToBytes(record));
  // Success is what Close reports, so a file that opened can still give false.
  return f.Close();
}

}  // namespace veldo
