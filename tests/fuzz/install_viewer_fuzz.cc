// The text viewer's loader and its paging arithmetic: the input is the file, its last
// bytes a script of movement keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "install/viewer_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  installer::ViewerText viewer = installer::LoadViewerText(text);
  if (viewer.lines.size() > installer::kViewerMaxLines) std::abort();
  for (const auto& line : viewer.lines)
    if (line.size() > installer::kViewerLineWidth) std::abort();
  static const win::KeyCode keys[] = {0x4700, 0x4F00, 0x4800, 0x5000, 0x4900, 0x5100};
  // The height runs from 25 to 64 rows: a first byte of 45 gives 25 + 45 % 40 = 30. Empty input
  // gives 25 without touching data.
  const int rows = 25 + (size ? data[0] % 40 : 0);
  installer::ViewerState state = installer::StartViewer(rows, static_cast<long>(viewer.lines.size()));
  installer::ShowPageRange(&state, 0);
  // Keys are taken from the end of the input, so its last byte is the first key: 10 picks keys[4].
  // The cap of 64 bounds the work of one run.
  for (size_t i = 0; i < size && i < 64; ++i) {
    installer::ApplyViewerKey(&state, keys[data[size - 1 - i] % 6]);
    installer::PageRange r = installer::ShowPageRange(&state, installer::PageStart(state, state.next_line));
    // An empty range (start equal to end) passes, and end may equal the line count.
    if (r.start < 0 || r.end > static_cast<long>(viewer.lines.size()) || r.start > r.end) std::abort();
  }
  return 0;
}
