// rfconv: renames the linker response files of the current directory from the old
// extensions .LRS, .LRM and .LRL to .LR1, .LR2 and .LR3. Takes no arguments but
// --help and --version, which rename nothing.
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "common/dos/ending_signals.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/dos/terminal_text.h"
#include "common/program_info.h"

namespace {

struct Conversion {
  const char* old_ext;
  const char* new_ext;
};

constexpr Conversion kConversions[] = {{"LRS", ".LR1"}, {"LRM", ".LR2"}, {"LRL", ".LR3"}};

// The new name of a file with an old extension, built from the upper-case name; empty
// for any other file. The extension is everything after the first point: a long host
// name such as PROG.LRS.BAK is no response file and keeps its name.
std::string NewName(const std::string& found) {
  std::string base, ext;
  dos::SplitAtFirstPoint(dos::ToUpper(found), &base, &ext, 0);
  for (const auto& c : kConversions)
    if (ext == c.old_ext) return base + c.new_ext;
  return "";
}

std::string HelpText() {
  return "Usage: rfconv [--help | --version]\n"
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
  switch (veldo::FindInfoRequest(std::vector<std::string>(argv + 1, argv + argc))) {
    case veldo::InfoRequest::kHelp: return veldo::PrintInfo(HelpText());
    case veldo::InfoRequest::kVersion: return veldo::PrintInfo(veldo::VersionText("rfconv"));
    case veldo::InfoRequest::kNone: break;
  }
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "rfconv: %s\n", dos::TextForStream(stderr, drives.message()).c_str());
    return 2;
  }
  std::fputs("\nProgrammer's VELDO-FORGE (TM) RESPONSE FILE Name Conversion Utility\n\n", stdout);
  uint16_t changed = 0;
  for (const auto& entry : dos::FindFiles("*.*", 0)) {
    // A host name holding a DOS separator cannot be named in this directory.
    if (entry.name.find_first_of("\\:") != std::string::npos) continue;
    std::string new_name = NewName(entry.name);
    if (new_name.empty()) continue;
    if (!dos::RenameFile(entry.name, new_name)) continue;
    std::printf("\n%s changed to %s", dos::TextForStream(stdout, entry.name).c_str(),
                dos::TextForStream(stdout, new_name).c_str());
    ++changed;
  }
  std::printf("\n\n%d files changed.\n", changed);
  return veldo::FinishStandardOutput("rfconv", 0);
}
