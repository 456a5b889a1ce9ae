// LASTMACS.VF as the make file writer's own reader takes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "generator/make/make_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  veldo::WriterMacros macros = veldo::ParseWriterMacros(text);
  for (const auto& slot : macros)
    for (const auto& field : slot)
      if (field.size() > veldo::kWriterMacroWidth) std::abort();
  return 0;
}
