/*
 * Checks which request an argument list yields, with a table pairing each list with its expected
 * result, and how the version line is worded around the program's name.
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
    // Calling back() on an empty vector is undefined, so the row without arguments gets a label of
    // its own.
    EXPECT_EQ(FindInfoRequest(c.args), c.expected) << (c.args.empty() ? "(none)" : c.args.back());
  }
}

TEST(ProgramInfo, VersionLineNamesTheProgramAndTheBuildsVersion) {
  // The expected line below is built from ProgramVersion() itself, so an empty version would match
  // there unnoticed; this check rules that out.
  EXPECT_FALSE(ProgramVersion().empty());
  EXPECT_EQ(VersionText("rfconv"), "rfconv (VELDO-FORGE) " + std::string(ProgramVersion()) + "\n");
}

}  // namespace
}  // namespace veldo
