// rfconv: renames the linker response files of the current directory from the old
// extensions .LRS, .LRM and .LRL to .LR1, .LR2 and .LR3. Takes no arguments but
// --help (also -h and /?) and --version, which rename nothing.
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/ending_signals.h"
#include "common/dos/terminal_text.h"
#include "common/program_info.h"
#include "rfconv/response_file_conversion.h"

namespace {

std::string HelpText(const std::string& called) {
  return "Usage: " + called + " [-h | /? | --help | --version]\n"
         "Renames the linker response files of the current directory from the old\n"
         "extensions .LRS, .LRM and .LRL to .LR1, .LR2 and .LR3. Other arguments are\n"
         "ignored.\n"
         "\n"
         "Environment:\n" +
         veldo::DriveMapHelp() +
         "\n"
         "See the manual page rfconv(1).\n";
}

}  // namespace

int main(int argc, char** argv) {
  // A reader of the result lines that has gone makes the writes fail, reported below.
  dos::IgnoreFileSizeSignal();
  signal(SIGPIPE, SIG_IGN);
  // Asked before anything else, so that no request for help ever renames a file.
  const std::string called = veldo::CalledName(argv[0], "rfconv");
  switch (veldo::FindInfoRequest(std::vector<std::string>(argv + 1, argv + argc), veldo::HelpWords::kShortToo)) {
    case veldo::InfoRequest::kHelp: return veldo::PrintInfo(HelpText(called));
    case veldo::InfoRequest::kVersion: return veldo::PrintInfo(veldo::VersionText(called));
    case veldo::InfoRequest::kNone: break;
  }
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "rfconv: %s\n", dos::TextForStream(stderr, drives.message()).c_str());
    return 2;
  }
  std::fputs("\nProgrammer's VELDO-FORGE (TM) RESPONSE FILE Name Conversion Utility\n\n", stdout);
  // The count as the 16-bit original kept it.
  const uint16_t changed = static_cast<uint16_t>(rfconv::ConvertResponseFiles(stdout));
  std::printf("\n\n%d files changed.\n", changed);
  return veldo::FinishStandardOutput("rfconv", 0);
}
