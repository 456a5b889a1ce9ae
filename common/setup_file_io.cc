/*
 * Moves the configuration record between memory and disk as a raw byte image, and patches its
 * scope word directly in a file's bytes. Failures go back to the caller as results.
 */
#include "common/setup_file_io.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "common/dos/file.h"
#include "common/dos/read_caps.h"

namespace veldo {

namespace {

constexpr size_t kScopeWordOffset = offsetof(SetupRecord, use_local_setup);

}  // namespace

bool ReadSetupFile(std::string_view dos_path, SetupRecord* record) {
  dos::File f = dos::File::Open(dos_path, dos::OpenMode::Read, dos::FileKind::Binary);
  if (!f) return false;
  std::string bytes(kSetupRecordSize, '\0');
  size_t got = f.Read(bytes.data(), bytes.size());
  f.Close();
  // Cut to what was read, so that the zero filler never reaches the record: 600 bytes read leave
  // offsets 600 to 1809 alone.
  bytes.resize(got);
  SetupFromBytes(bytes, record);
  return true;
}

bool WriteSetupFile(std::string_view dos_path, const SetupRecord& record) {
  dos::File f = dos::File::Open(dos_path, dos::OpenMode::Write, dos::FileKind::Binary);
  if (!f) return false;
  bool ok = f.Write(SetupToBytes(record));
  // Close stands first so that it runs even after a failed write.
  return f.Close() && ok;
}

ScopeWordResult WriteScopeWord(std::string_view dos_path, uint16_t value) {
  std::string bytes;
  // Rewritten whole: a file cut at the cap would lose its end.
  if (!dos::ReadWholeFile(dos_path, dos::FileKind::Binary, &bytes, dos::read_cap::kSetupFile)) {
    return ScopeWordResult::kCannotRead;
  }
  // Only ever grows: bytes past 1810 stay, and the word at offset 1710 has room.
  if (bytes.size() < kSetupRecordSize) bytes.resize(kSetupRecordSize, '\0');
  std::memcpy(bytes.data() + kScopeWordOffset, &value, sizeof value);
  if (!dos::WriteWholeFile(dos_path, dos::FileKind::Binary, bytes)) {
    return ScopeWordResult::kCannotWrite;
  }
  return ScopeWordResult::kWritten;
}

}  // namespace veldo
