/*
 * Works out how to show the place where the setup file was looked for, and builds the hint printed
 * when it was not found. FoundSetupDirectory decides whether the directory is a host path or a DOS
 * path, and the other functions choose their wording by that flag.
 */
#include "generator/project/setup_hint.h"

#include <optional>
#include <utility>

#include "common/dos/paths.h"
#include "common/dos/terminal_text.h"
#include "common/setup_file_io.h"
#include "generator/project/setup_load.h"

namespace veldo {

namespace {

constexpr const char* kWaysToASetup =
    "; to get a setup, run vfe-install, or set VELDOFILES to the directory that holds veldo.ini "
    "(a DOS path such as C:\\VELDO, or a host path; VELDO_DRIVES maps the drives).\n";

// Adds the "/" only when it is lacking; an empty directory gives a file in the host's root.
std::string HostFile(std::string_view host_dir) {
  std::string path(host_dir);
  if (path.empty() || path.back() != '/') path += '/';
  return path + kSetupFileName;
}

// The directory of an absolute DOS file path: "C:\SHARED\veldo.ini" gives "C:\SHARED",
// "C:\veldo.ini" the root "C:\".
std::string DirectoryOf(const std::string& dos_file) {
  const size_t cut = dos_file.rfind('\\');
  // In "C:\veldo.ini" the last backslash is at index 2, so three characters are kept: "C:" without
  // it would mean the drive's current directory.
  return cut <= 2 ? dos_file.substr(0, 3) : dos_file.substr(0, cut);
}

}  // namespace

SetupDirectory FoundSetupDirectory(const std::optional<std::string>& veldofiles,
                                   std::string_view program_path, std::string veldo_dir) {
  // A leading "/" marks a host path, but only when VELDOFILES is not set.
  const bool host_path = !veldofiles && !program_path.empty() && program_path.front() == '/';
  return SetupDirectory{std::move(veldo_dir), host_path};
}

std::string SetupFileShown(const SetupDirectory& dir) {
  return dir.host_path ? HostFile(dir.path) : SharedFilePath(dir.path, kSetupFileName);
}

std::string SetupNotFoundHint(const SetupDirectory& dir) {
  std::string where;
  if (dir.host_path) {
    where = dir.path + " (a host directory on no DOS drive, so it cannot be read)";
  } else if (std::optional<std::string> dos_file = dos::AbsolutePath(SharedFilePath(dir.path, kSetupFileName))) {
    const std::string dos_dir = DirectoryOf(*dos_file);
    std::optional<std::string> host = dos::ToHostPath(dos_dir);
    where = dos_dir + " (host directory " + (host ? *host : std::string("unknown")) + ")";
  } else {
    // Without an absolute DOS path the drive is named instead, or "?" if the path has none.
    const dos::PathParts parts = dos::SplitPath(dir.path);
    where = dir.path + " (drive " + (parts.drive.empty() ? std::string("?") : dos::ToUpper(parts.drive)) +
            " is not mapped)";
  }
  return "Hint: veldo.ini was looked for in " + dos::TextForStream(stderr, where) + kWaysToASetup;
}

}  // namespace veldo
