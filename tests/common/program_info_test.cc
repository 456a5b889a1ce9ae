/*
 * Pins down how command-line arguments and argv[0] become a help or version request, a program
 * name and a version line. Tables of inputs go straight to the functions, with no process started.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldo {
namespace {

TEST(ProgramInfo, HelpOrVersionAnywhereAmongTheArgumentsTheFirstCounts) {
  struct RequestCase {
    std::vector<std::string> args;
    InfoRequest expected;
  };
  // The default word set knows just the two long options. The match is exact and case-sensitive,
  // and the scan looks past other arguments, so --help in third place still counts.
  const RequestCase cases[] = {
      {{}, InfoRequest::kNone},
      {{"--help"}, InfoRequest::kHelp},
      {{"--version"}, InfoRequest::kVersion},
      {{"-m", "README.VF", "--help"}, InfoRequest::kHelp},
      {{"--version", "--help"}, InfoRequest::kVersion},
      // Only the whole words: the programs' own arguments stay theirs.
      {{"-h"}, InfoRequest::kNone},
      {{"--HELP"}, InfoRequest::kNone},
      {{"--help=x"}, InfoRequest::kNone},
      {{"/?"}, InfoRequest::kNone},
      {{"-help"}, InfoRequest::kNone},
  };
  for (const RequestCase& c : cases) {
    // back() on an empty vector is undefined, and the first case has no arguments, hence the
    // substitute text.
    EXPECT_EQ(FindInfoRequest(c.args), c.expected) << (c.args.empty() ? "(none)" : c.args.back());
  }
  // The installer and rfconv take -h and /? as well; still only whole words.
  const RequestCase short_cases[] = {
      {{"-h"}, InfoRequest::kHelp},
      {{"/?"}, InfoRequest::kHelp},
      {{"-m", "-h"}, InfoRequest::kHelp},
      {{"--version", "-h"}, InfoRequest::kVersion},
      {{"-H"}, InfoRequest::kNone},
      {{"-hm"}, InfoRequest::kNone},
      {{"/?x"}, InfoRequest::kNone},
      {{"-m", "README.VF"}, InfoRequest::kNone},
  };
  for (const RequestCase& c : short_cases) {
    EXPECT_EQ(FindInfoRequest(c.args, HelpWords::kShortToo), c.expected) << c.args.back();
  }
}

TEST(ProgramInfo, CalledNameIsTheLastComponentOfArgvZero) {
  struct NameCase {
    const char* argv0;
    const char* expected;
  };
  // Trailing slashes do not count, so "/opt/x/bin/" gives "bin". When no component remains, as
  // with "/", an empty string or null, the fallback name is returned.
  const NameCase cases[] = {
      {"/usr/bin/vfe-install", "vfe-install"},
      {"vfe-install", "vfe-install"},
      {"./build/bin/install", "install"},
      {"/opt/x/bin/", "bin"},
      {"", "install"},
      {nullptr, "install"},
      {"/", "install"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(CalledName(c.argv0, "install"), c.expected) << (c.argv0 ? c.argv0 : "(null)");
  }
}

TEST(ProgramInfo, VersionLineNamesTheProgramAndTheBuildsVersion) {
  // Checked first because the comparison below builds its expectation from the same function and
  // would also pass with an empty version.
  EXPECT_FALSE(ProgramVersion().empty());
  EXPECT_EQ(VersionText("rfconv"), "rfconv (VELDO-FORGE) " + std::string(ProgramVersion()) + "\n");
}

}  // namespace
}  // namespace veldo
