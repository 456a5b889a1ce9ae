/*
 * Answers a program's help and version requests and sees that its standard output really arrived.
 * The text functions only build strings; PrintInfo writes one and flushes, leaving stdout open.
 * FinishStandardOutput closes stdout, so it comes after all other output, and it turns a lost
 * write into a failing exit status.
 */
#include "common/program_info.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/dos/drives.h"
#include "common/dos/terminal_text.h"

#ifndef VELDO_VERSION
#error "VELDO_VERSION is given by the build (the project's version)"
#endif

namespace veldo {

std::string_view ProgramVersion() { return VELDO_VERSION; }

InfoRequest FindInfoRequest(const std::vector<std::string>& args, HelpWords words) {
  // The first match in argument order wins: "--version --help" asks for the version.
  for (const std::string& arg : args) {
    if (arg == "--help") return InfoRequest::kHelp;
    if (arg == "--version") return InfoRequest::kVersion;
    if (words == HelpWords::kShortToo && (arg == "-h" || arg == "/?")) return InfoRequest::kHelp;
  }
  return InfoRequest::kNone;
}

std::string CalledName(const char* argv0, std::string_view fallback) {
  // "/usr/bin/vfmake" gives "vfmake"; a null, empty or all-slash argv0 gives the fallback.
  std::string_view called = argv0 ? argv0 : "";
  while (!called.empty() && called.back() == '/') called.remove_suffix(1);
  if (const size_t slash = called.rfind('/'); slash != std::string_view::npos) called.remove_prefix(slash + 1);
  return std::string(called.empty() ? fallback : called);
}

std::string VersionText(std::string_view program) {
  return std::string(program) + " (VELDO-FORGE) " + std::string(ProgramVersion()) + "\n";
}

std::string VeldoFilesHelp() {
  return "  VELDOFILES    the DOS directory of the shared files (veldo.ini, the language\n"
         "                definitions, veldo.hlp), as C:\\VELDO; unset: the program's own\n"
         "                directory\n";
}

std::string DriveMapHelp() {
  const char* home = std::getenv("HOME");
  std::string here;
  // Joins the drives in the form VELDO_DRIVES takes, as "C:=/home/me;D:=/".
  for (const auto& [letter, drive] : dos::DefaultDrives(home ? home : "")) {
    if (!here.empty()) here += ';';
    here += std::string{letter, ':', '='} + drive.root;
  }
  return "  VELDO_DRIVES  the DOS drives and the host directories they stand for, as\n"
         "                \"C:=/home/me/dos;D:=/mnt/data\". Unset: C: is your home\n"
         "                directory and D: is /, or C: is / alone when HOME is unset, no\n"
         "                directory or /; the start directory is on the drive with the\n"
         "                longest root that holds it. Unset, here: " +
         dos::TextForStream(stdout, here) + "\n";
}

int PrintInfo(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // A short text may still sit in the buffer after fwrite, so a full disk can show only at the
  // flush.
  return (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) ? 0 : 1;
}

int FinishStandardOutput(std::string_view program, int status) {
  // Cleared so that an error flag left by an earlier write is not explained by a stale errno.
  errno = 0;
  bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
  int error = written ? 0 : errno;
  if (std::fclose(stdout) != 0) {
    // Taken only when the flush went well, so the first failure's cause is the one reported.
    if (written) error = errno;
    written = false;
  }
  if (written) return status;
  const std::string name(program);
  std::fprintf(stderr, "%s: standard output: %s\n", name.c_str(),
               error != 0 ? std::strerror(error) : "the results could not all be written");
  // A failure status the program already had is kept; only success becomes 1.
  return status == 0 ? 1 : status;
}

}  // namespace veldo
