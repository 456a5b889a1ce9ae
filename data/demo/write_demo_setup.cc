// Writes the demo's veldo.ini: the record a new installation gets on a colour screen,
// set up for the demo's tool chain (bcc, nasm and the bcclink script):
// - "Write Res Files?" on: VFE writes the linker response files MAIN.LR1 to MAIN.LR3
//   from the template's *LINKON section, and the make tool hands the chosen model's
//   one to bcclink as the @MAIN.LNK of the link line;
// - "\";\" For Assembler?" off: nasm would take a lone ";" after the source as a
//   second input file;
// - the memory models named as bcc has them for DOS: SMALL (-Md), TINY (-Md -i at the
//   link) and SMALL again, without libraries and without model letters on library
//   names (bcc's C library is one for all of them).
// Usage: write_demo_setup <host path of veldo.ini>
#include <cstdio>
#include <cstring>

#include "common/setup_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_demo_setup <veldo.ini>\n");
    return 1;
  }
  veldo::SetupRecord r = veldo::InstalledSetupRecord(true);
  r.write_res_files = 1;
  r.asm_semicolon = 0;
  r.model_letters = 0;
  static constexpr const char* kModelNames[veldo::kModelCount] = {"SMALL", "TINY", "SMALL"};
  for (int m = 0; m < veldo::kModelCount; ++m) {
    std::memset(r.model_libs[m][0], 0, sizeof r.model_libs[m][0]);
    veldo::SetSlot(r.model_libs[m][0], kModelNames[m]);
  }

  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = std::fwrite(&r, sizeof r, 1, f) == 1;
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
