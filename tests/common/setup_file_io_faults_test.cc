// veldo.ini's writers under every fault of the matrix: the whole record, and the scope
// word rewritten in the global copy.
#include <gtest/gtest.h>

#include <vector>

#include "common/setup_file_io.h"
#include "common/setup_record.h"
#include "support/write_faults.h"

namespace veldo {
namespace {

// Both writers name the same output file, and each test runs them one after the other through the
// same fault, so a failure in either shows under its own name.
std::vector<faults::Writer> SetupWriters() {
  std::vector<faults::Writer> writers;
  faults::Writer record;
  record.name = "veldo.ini record";
  record.cwd = "VELDO";
  record.outputs = {"VELDO/veldo.ini"};
  record.write = [](std::string*) {
    // The write starts from the empty record and changes two fields.
    SetupRecord r = EmptySetupRecord();
    SetSlot(r.def_ext, "BCC");
    r.use_local_setup = 1;
    return WriteSetupFile("C:\\VELDO\\veldo.ini", r);
  };
  writers.push_back(record);

  faults::Writer scope;
  scope.name = "scope word";
  scope.cwd = "VELDO";
  scope.outputs = {"VELDO/veldo.ini"};
  // WriteScopeWord reports an enum, and the writer needs a bool: any result but kWritten, such as
  // kCannotRead for a missing file, counts as a failed write. The path is in upper case while the
  // output is listed as veldo.ini; DOS names match without regard to case.
  scope.write = [](std::string*) {
    return WriteScopeWord("C:\\VELDO\\VELDO.INI", 1) == ScopeWordResult::kWritten;
  };
  writers.push_back(scope);
  return writers;
}

TEST(SetupFaults, EveryFailingWriteKeepsThePreviousFile) {
  for (const auto& w : SetupWriters()) faults::EveryWriteFailing(w);
}

TEST(SetupFaults, EveryFailingMoveKeepsThePreviousFiles) {
  for (const auto& w : SetupWriters()) faults::EveryMoveFailing(w);
}

TEST(SetupFaults, DirectoryOfTheSameNameIsRefused) {
  for (const auto& w : SetupWriters()) faults::DirectoryInTheWay(w);
}

TEST(SetupFaults, ReadOnlyDirectoryIsRefused) {
  for (const auto& w : SetupWriters()) faults::ReadOnlyDirectory(w);
}

TEST(SetupFaults, FullDiskKeepsThePreviousFile) {
  for (const auto& w : SetupWriters()) faults::DiskFull(w);
}

}  // namespace
}  // namespace veldo
