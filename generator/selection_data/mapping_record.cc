/*
 * Builds a text record of the host directories behind a cached list and compares it with the one
 * stored beside that list. The comparison is byte for byte, so the record given to MappingChanged
 * must come from the same builder as the one given to WriteMappingRecord.
 */
#include "generator/selection_data/mapping_record.h"

#include "common/dos/drive_table.h"
#include "common/dos/file.h"

namespace veldo {

std::string MappingRecordPath(std::string_view cache_path) { return std::string(cache_path) + ".HST"; }

std::string DriveMapRecord() {
  std::string record;
  for (const auto& [letter, drive] : dos::DriveState().drives) {
    record += letter;
    record += ":=";
    record += drive.root;
    record += "\r\n";
  }
  return record;
}

std::string DriveRootRecord(char letter) {
  const auto& drives = dos::DriveState().drives;
  const auto it = drives.find(letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter);
  return it == drives.end() ? std::string() : it->second.root + "\r\n";
}

bool MappingChanged(std::string_view cache_path, std::string_view record) {
  std::string held;
  // A record that cannot be read counts as unchanged, so the list is kept.
  if (!dos::ReadWholeFile(MappingRecordPath(cache_path), dos::FileKind::Binary, &held)) return false;
  return held != record;
}

bool WriteMappingRecord(std::string_view cache_path, std::string_view record) {
  dos::File file = dos::File::Open(MappingRecordPath(cache_path), dos::OpenMode::Write, dos::FileKind::Binary);
  if (!file) return false;
  const bool written = file.Write(record);
  // Close comes first so that it runs even after a failed write.
  return file.Close() && written;
}

}  // namespace veldo
