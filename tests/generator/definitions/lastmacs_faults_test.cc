// LASTMACS.VF's writer under every fault of the matrix.
#include <gtest/gtest.h>

#include <vector>

#include "generator/definitions/macro_table.h"
#include "generator/definitions/project_macros.h"
#include "support/write_faults.h"

namespace veldo {
namespace {

// The output is named twice: relative to the test drive for the fault checks, and as a full DOS
// path in the write callback. Both must mean the same file, or the checks would watch one that the
// writer never touches.
faults::Writer LastmacsWriter() {
  faults::Writer w;
  w.name = "LASTMACS.VF";
  w.cwd = "PROJ";
  w.outputs = {"PROJ/LASTMACS.VF"};
  w.write = [](std::string*) {
    // Building the table inside the callback gives repeated writes the same content.
    MacroTable table;
    table.fields[0][0] = "cl";
    table.fields[0][1] = "cl /c";
    table.fields[3][0] = "link";
    table.fields[4][0] = "lib";
    return WriteLastmacs("C:\\PROJ\\LASTMACS.VF", table);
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
