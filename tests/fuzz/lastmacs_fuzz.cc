// LASTMACS.VF as the project macros load it, and the table written back and read
// again: a field never outgrows its 40 characters and a saved table reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "generator/definitions/project_macros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutFile("LASTMACS.VF", data, size);
  veldo::MacroTable table;
  if (!veldo::ReadLastmacs(path, &table)) std::abort();
  for (const auto& slot : table.fields)
    for (const auto& field : slot)
      if (field.size() > veldo::kMacroFieldWidth) std::abort();
  if (!veldo::WriteLastmacs("C:\\COPY.VF", table)) std::abort();
  veldo::MacroTable again;
  if (!veldo::ReadLastmacs("C:\\COPY.VF", &again)) std::abort();
  if (again.fields != table.fields) std::abort();
  return 0;
}
