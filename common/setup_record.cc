#include "common/setup_record.h"

#include <algorithm>
#include <cstring>

namespace veldo {

SetupRecord EmptySetupRecord() {
  SetupRecord r;
  std::memset(&r, 0, sizeof r);
  SetSlot(r.def_ext, "VF");
  return r;
}

void StoreSlot(char* slot, size_t width, std::string_view text) {
  if (width == 0) return;
  size_t n = std::min(text.size(), width - 1);
  std::memcpy(slot, text.data(), n);
  slot[n] = '\0';
}

std::string SetupToBytes(const SetupRecord& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

void SetupFromBytes(std::string_view bytes, SetupRecord* into) {
  std::memcpy(into, bytes.data(), std::min(bytes.size(), sizeof *into));
}

}  // namespace veldo
