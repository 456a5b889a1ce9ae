/*
 * Fills a setup record with the defaults for the chosen kind of screen and writes a record to the
 * setup file of a given directory.
 */
#include "install/first_setup_file.h"

#include <cstdint>
#include <cstring>

#include "common/dos/paths.h"
#include "common/setup_file_io.h"
#include "install/install_paths.h"

namespace installer {

void PrepareSetupRecord(std::string_view colour_answer, veldo::SetupRecord* record) {
  // The reserved fields keep what they held.
  veldo::SetupRecord& r = *record;
  // The assignment below replaces the whole record, so the two reserved fields are set aside first
  // and put back afterwards.
  char reserved_46[sizeof r.reserved_46];
  uint8_t reserved_1742[sizeof r.reserved_1742];
  std::memcpy(reserved_46, r.reserved_46, sizeof reserved_46);
  std::memcpy(reserved_1742, r.reserved_1742, sizeof reserved_1742);
  // The comparison is exact: "y" or an empty answer selects the monochrome set.
  r = veldo::InstalledSetupRecord(colour_answer == "Y");
  std::memcpy(r.reserved_46, reserved_46, sizeof reserved_46);
  std::memcpy(r.reserved_1742, reserved_1742, sizeof reserved_1742);
}

std::string SetupFilePath(std::string_view dir) {
  return InstallJoin(dir, dos::ToUpper(veldo::kSetupFileName));
}

bool WriteSetupFile(std::string_view dir, const veldo::SetupRecord& record) {
  return veldo::WriteSetupFile(SetupFilePath(dir), record);
}

}  // namespace installer
