// The global veldo.ini as the setup load and the scope switch take it: the record read
// over the defaults, then the scope word rewritten in place. Every other byte of the
// file stays; a short file is filled up with zeros to a whole record first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dos/file.h"
#include "common/setup_file_io.h"
#include "common/setup_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutFile("VELDO.INI", data, size);
  veldo::SetupRecord record = veldo::EmptySetupRecord();
  if (!veldo::ReadSetupFile(path, &record)) std::abort();
  const uint16_t value = record.use_local_setup ? 0 : 1;
  if (veldo::WriteScopeWord(path, value) != veldo::ScopeWordResult::kWritten) std::abort();

  std::string expected(reinterpret_cast<const char*>(data), size);
  if (expected.size() < veldo::kSetupRecordSize) expected.resize(veldo::kSetupRecordSize, '\0');
  std::memcpy(expected.data() + offsetof(veldo::SetupRecord, use_local_setup), &value, sizeof value);
  std::string now;
  if (!dos::ReadWholeFile(path, dos::FileKind::Binary, &now) || now != expected) std::abort();

  veldo::SetupRecord again = veldo::EmptySetupRecord();
  if (!veldo::ReadSetupFile(path, &again) || again.use_local_setup != value) std::abort();
  return 0;
}
