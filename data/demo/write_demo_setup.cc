// Writes the demo's veldo.ini: the record a new installation gets on a colour screen.
// Usage: write_demo_setup <host path of veldo.ini>
#include <cstdio>
#include <cstring>

#include "common/setup_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_demo_setup <veldo.ini>\n");
    return 1;
  }
  veldo::SetupRecord r;
  std::memset(&r, 0, sizeof r);
  const unsigned char colours[12] = {0x13, 0x31, 0x1B, 0x1B, 0x1B, 0x1E,
                                     0x31, 0x0D, 0x09, 0x0D, 0x03, 0x50};
  std::memcpy(&r.colour_main_background, colours, sizeof colours);
  veldo::SetSlot(r.default_def_name, "NONE");
  veldo::SetSlot(r.default_map_name, "NONE");
  for (char* slot : {r.build_make, r.spare_567, r.build_response, r.build_lib_response,
                     r.build_map, r.build_lint, r.build_clear}) {
    veldo::StoreSlot(slot, 3, "Y");
  }
  veldo::SetSlot(r.response_prefix, "@");
  veldo::SetSlot(r.def_ext, "VF");
  veldo::SetSlot(r.use_def_files, "Y");
  veldo::SetSlot(r.model_libs[0][0], "SMALL");
  veldo::SetSlot(r.model_libs[1][0], "MEDIUM");
  veldo::SetSlot(r.model_libs[2][0], "LARGE");
  r.multi_deps = r.name_from_code = r.target_kind = r.asm_semicolon = r.all_dirs = 1;
  r.lib_deps_obj = r.backups = r.model_letters = r.sound = 1;
  r.max_include_lines = 150;
  r.background_char = 0xFFB0;

  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = std::fwrite(&r, sizeof r, 1, f) == 1;
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
