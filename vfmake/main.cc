// vfmake: the make tool for the make files VFE and vfgen write.
#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/terminal_text.h"
#include "common/program_info.h"
#include "vfmake/vfmake_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  switch (veldo::FindInfoRequest(args)) {
    case veldo::InfoRequest::kHelp: return veldo::PrintInfo(vfmake::HelpText());
    case veldo::InfoRequest::kVersion: return veldo::PrintInfo(vfmake::VersionText());
    case veldo::InfoRequest::kNone: break;
  }
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "vfmake: %s\n", dos::TextForStream(stderr, drives.message()).c_str());
    return vfmake::kBadMakeFile;
  }
  return vfmake::Run(args, stdout, stderr);
}
