// The configuration record as a new installation on a colour screen writes it, field
// by field, for the tests that start from an installed setup.
#pragma once

#include <cstring>
#include <string>

#include "common/setup_record.h"

namespace veldo::testing {

// The record a new installation writes on a colour screen, field by field.
inline SetupRecord InstallerDefaults() {
  SetupRecord r;
  std::memset(&r, 0, sizeof r);
  r.colour_main_background = 0x13;
  r.colour_message_bar = 0x31;
  r.colour_menu_frame = 0x1B;
  r.colour_menu_window = 0x1B;
  r.colour_menu_text = 0x1B;
  r.colour_menu_selection_letter = 0x1E;
  r.colour_menu_bar = 0x31;
  r.colour_message_frame = 0x0D;
  r.colour_message_text = 0x09;
  r.colour_help_frame = 0x0D;
  r.colour_help_text = 0x03;
  r.colour_help_bar = 0x50;
  std::strcpy(r.default_def_name, "NONE");
  std::strcpy(r.default_map_name, "NONE");
  std::strcpy(r.build_make, "Y");
  std::strcpy(r.spare_567, "Y");
  std::strcpy(r.build_response, "Y");
  std::strcpy(r.build_lib_response, "Y");
  std::strcpy(r.build_map, "Y");
  std::strcpy(r.build_lint, "Y");
  std::strcpy(r.build_clear, "Y");
  std::strcpy(r.response_prefix, "@");
  std::strcpy(r.def_ext, "VF");
  std::strcpy(r.use_def_files, "Y");
  std::strcpy(r.model_libs[0][0], "SMALL");
  std::strcpy(r.model_libs[1][0], "MEDIUM");
  std::strcpy(r.model_libs[2][0], "LARGE");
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

inline std::string RecordBytes(const SetupRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

}  // namespace veldo::testing
