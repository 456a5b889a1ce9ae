// The text viewer's loader and its paging arithmetic: the input is the file, its last
// bytes a script of movement keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "install/viewer_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  veldo::ViewerText viewer = veldo::LoadViewerText(text);
  if (viewer.lines.size() > veldo::kViewerMaxLines) std::abort();
  for (const auto& line : viewer.lines)
    if (line.size() > veldo::kViewerLineWidth) std::abort();
  static const win::KeyCode keys[] = {0x4700, 0x4F00, 0x4800, 0x5000, 0x4900, 0x5100};
  const int rows = 25 + (size ? data[0] % 40 : 0);
  veldo::ViewerState state = veldo::StartViewer(rows, static_cast<long>(viewer.lines.size()));
  veldo::ShowPageRange(&state, 0);
  for (size_t i = 0; i < size && i < 64; ++i) {
    veldo::ApplyViewerKey(&state, keys[data[size - 1 - i] % 6]);
    veldo::PageRange r = veldo::ShowPageRange(&state, veldo::PageStart(state, state.next_line));
    if (r.start < 0 || r.end > static_cast<long>(viewer.lines.size()) || r.start > r.end) std::abort();
  }
  return 0;
}
