// vfgen: the project's build files from a script, without the screen.
#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/terminal_text.h"
#include "common/program_info.h"
#include "vfgen/vfgen_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string called = veldo::CalledName(argv[0], "vfgen");
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "%s: %s\n", called.c_str(), dos::TextForStream(stderr, drives.message()).c_str());
    return vfgen::kUsage;
  }
  return vfgen::Run(args, stdout, stderr, called);
}
