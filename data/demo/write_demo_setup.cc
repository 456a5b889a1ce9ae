// Writes the demo's veldo.ini: the record a new installation gets on a colour screen.
// Usage: write_demo_setup <host path of veldo.ini>
#include <cstdio>

#include "common/setup_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_demo_setup <veldo.ini>\n");
    return 1;
  }
  const veldo::SetupRecord r = veldo::InstalledSetupRecord(true);

  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  bool ok = std::fwrite(&r, sizeof r, 1, f) == 1;
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
