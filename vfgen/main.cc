// vfgen: the project's build files from a script, without the screen.
#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/terminal_text.h"
#include "vfgen/vfgen_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "vfgen: %s\n", dos::TextForStream(stderr, drives.message()).c_str());
    return vfgen::kUsage;
  }
  return vfgen::Run(args, stdout, stderr);
}
