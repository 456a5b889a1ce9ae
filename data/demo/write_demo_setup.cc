// Writes the demo's veldo.ini: the record a new installation gets on a colour screen,
// with "Write Res Files?" switched on. The installed record already asks for response
// files (the review screen checks "Response file:") and the template's linker command
// reads @MAIN.LNK, so the demo lets VFE write the linker response files MAIN.LR1 to
// MAIN.LR3 from the template's *LINKON section instead of leaving them to the make tool.
// Usage: write_demo_setup <host path of veldo.ini>
#include <cstdio>

#include "common/setup_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_demo_setup <veldo.ini>\n");
    return 1;
  }
  veldo::SetupRecord r = veldo::InstalledSetupRecord(true);
  r.write_res_files = 1;

  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = std::fwrite(&r, sizeof r, 1, f) == 1;
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
