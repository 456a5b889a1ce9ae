// vfmake: the make tool for the make files VFE and vfgen write.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/ending_signals.h"
#include "common/dos/terminal_text.h"
#include "common/program_info.h"
#include "vfmake/vfmake_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string called = veldo::CalledName(argv[0], "vfmake");
  switch (veldo::FindInfoRequest(args)) {
    case veldo::InfoRequest::kHelp: return veldo::PrintInfo(vfmake::HelpText(called));
    case veldo::InfoRequest::kVersion: return veldo::PrintInfo(vfmake::VersionText(called));
    case veldo::InfoRequest::kNone: break;
  }
  // A write past the file size limit, or to a reader that has gone, fails and is
  // reported instead of ending the program half-way; the commands it runs get both
  // signals back.
  dos::IgnoreFileSizeSignal();
  signal(SIGPIPE, SIG_IGN);
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "vfmake: %s\n", dos::TextForStream(stderr, drives.message()).c_str());
    return vfmake::kBadMakeFile;
  }
  return veldo::FinishStandardOutput("vfmake", vfmake::Run(args, stdout, stderr));
}
