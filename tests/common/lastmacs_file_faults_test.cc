// LASTMACS.VF's writer under every fault of the matrix.
#include <gtest/gtest.h>

#include <vector>

#include "common/lastmacs_file.h"
#include "support/write_faults.h"

namespace veldo {
namespace {

// Each call builds a fresh writer, so the tests below share no state. The entry in outputs and the
// DOS path given to the write must name the same file, or the checks would look at a file the
// write never touches.
faults::Writer LastmacsWriter() {
  faults::Writer w;
  w.name = "LASTMACS.VF";
  w.cwd = "PROJ";
  w.outputs = {"PROJ/LASTMACS.VF"};
  // Only slots 0, 3 and 4 get text; the other fields stay empty and still take a line each.
  w.write = [](std::string*) {
    ToolMacros macros;
    macros[0][0] = "cl";
    macros[0][1] = "cl /c";
    macros[3][0] = "link";
    macros[4][0] = "lib";
    return WriteLastmacsFile("C:\\PROJ\\LASTMACS.VF", macros);
  };
  return w;
}

TEST(LastmacsFaults, EveryFailingWriteKeepsThePreviousFile) { faults::EveryWriteFailing(LastmacsWriter()); }
TEST(LastmacsFaults, EveryFailingMoveKeepsThePreviousFile) { faults::EveryMoveFailing(LastmacsWriter()); }
TEST(LastmacsFaults, DirectoryOfTheSameNameIsRefused) { faults::DirectoryInTheWay(LastmacsWriter()); }
TEST(LastmacsFaults, ReadOnlyDirectoryIsRefused) { faults::ReadOnlyDirectory(LastmacsWriter()); }
TEST(LastmacsFaults, FullDiskKeepsThePreviousFile) { faults::DiskFull(LastmacsWriter()); }

}  // namespace
}  // namespace veldo
