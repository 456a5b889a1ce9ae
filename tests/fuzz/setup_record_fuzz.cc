// veldo.ini of any size and content read over a record, then written and read back:
// the bytes written are the bytes that were read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/setup_file_io.h"
#include "common/setup_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutFile("VELDO.INI", data, size);
  veldo::SetupRecord record = veldo::EmptySetupRecord();
  if (!veldo::ReadSetupFile(path, &record)) std::abort();
  if (size >= veldo::kSetupRecordSize && std::memcmp(&record, data, sizeof record) != 0) std::abort();
  if (!veldo::WriteSetupFile("C:\\COPY.INI", record)) std::abort();
  veldo::SetupRecord again = veldo::EmptySetupRecord();
  if (!veldo::ReadSetupFile("C:\\COPY.INI", &again)) std::abort();
  if (std::memcmp(&record, &again, sizeof record) != 0) std::abort();
  return 0;
}
