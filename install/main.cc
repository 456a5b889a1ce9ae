// install: the installation and setup program, started from the distribution
// directory (never from PATH).
#include <string>
#include <vector>

#include "common/dos/ending_signals.h"
#include "common/program_info.h"
#include "common/window/kit.h"
#include "install/install_menu.h"
#include "install/installer_session.h"

namespace {

std::string HelpText(const std::string& called) {
  return "Usage: " + called + " [-m] [FILE] | -h | --help | --version\n"
         "Installs VELDO-FORGE from the distribution directory that holds this program\n"
         "into a product directory (as C:\\VELDO) and writes the first setup there.\n"
         "  -m    monochrome colours\n"
         "  FILE  shows the text file FILE and ends\n"
         "  -h, /?, --help  this help; other switches are ignored\n"
         "Map the distribution directory to a drive (A:) in VELDO_DRIVES, or run the\n"
         "installer from a mapped drive. Afterwards set VELDOFILES to the product\n"
         "directory.\n"
         "\n"
         "Environment:\n" +
         veldo::VeldoFilesHelp() + veldo::DriveMapHelp() +
         "\n"
         "See the manual page vfe-install(1).\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string called = veldo::CalledName(argv[0], "install");
  switch (veldo::FindInfoRequest(args, veldo::HelpWords::kShortToo)) {
    case veldo::InfoRequest::kHelp: return veldo::PrintInfo(HelpText(called));
    case veldo::InfoRequest::kVersion: return veldo::PrintInfo(veldo::VersionText(called));
    case veldo::InfoRequest::kNone: break;
  }
  // A write past the file size limit fails and is reported as every failed write is.
  dos::IgnoreFileSizeSignal();
  // The kit before the session that draws on it, so that the session goes first.
  win::Kit kit;
  installer::InstallerSession session(kit);
  return installer::InstallerMain(session, args);
}
