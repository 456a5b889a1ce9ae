// The language definition file's writer under every fault of the matrix.
#include <gtest/gtest.h>

#include "common/definition_file.h"
#include "support/write_faults.h"

namespace veldo {
namespace {

// Describes one write to the shared fault tests: outputs names by its host path the same file that
// write addresses as C:\VELDO\LANG1.BCC. The file has eleven definition lines, those not set here
// being empty, then two help lines and, for the final argument 1, one empty line.
faults::Writer DefinitionWriter() {
  faults::Writer w;
  w.name = "LANG1.BCC";
  w.cwd = "VELDO";
  w.outputs = {"VELDO/LANG1.BCC"};
  w.write = [](std::string*) {
    DefinitionFile file;
    file.lines[0] = "bcc";
    file.lines[1] = "bcc -c";
    file.lines[10] = "c";
    file.help = {"Compiler help line one", "and two"};
    return WriteDefinitionFile("C:\\VELDO\\LANG1.BCC", file, 1);
  };
  return w;
}

// The tests below share no Writer; DefinitionWriter builds a new one for each.
TEST(DefinitionFileFaults, EveryFailingWriteKeepsThePreviousFile) { faults::EveryWriteFailing(DefinitionWriter()); }
TEST(DefinitionFileFaults, EveryFailingMoveKeepsThePreviousFile) { faults::EveryMoveFailing(DefinitionWriter()); }
TEST(DefinitionFileFaults, DirectoryOfTheSameNameIsRefused) { faults::DirectoryInTheWay(DefinitionWriter()); }
TEST(DefinitionFileFaults, ReadOnlyDirectoryIsRefused) { faults::ReadOnlyDirectory(DefinitionWriter()); }
TEST(DefinitionFileFaults, FullDiskKeepsThePreviousFile) { faults::DiskFull(DefinitionWriter()); }

}  // namespace
}  // namespace veldo
