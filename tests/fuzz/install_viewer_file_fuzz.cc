// The text viewer's file loader: the file read through the DOS layer in text mode
// (CR LF pairs, a Ctrl-Z end) and cut into display lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/dos/file.h"
#include "fuzz_support.h"
#include "install/viewer_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutFile("README.VF", data, size);
  std::string text;
  if (!dos::ReadWholeFile(path, dos::FileKind::Text, &text)) std::abort();
  if (text.size() > size) std::abort();
  installer::ViewerText viewer = installer::LoadViewerText(text);
  if (viewer.lines.size() > installer::kViewerMaxLines) std::abort();
  if (viewer.too_long && viewer.lines.size() != installer::kViewerMaxLines) std::abort();
  for (const auto& line : viewer.lines)
    if (line.size() > installer::kViewerLineWidth) std::abort();
  return 0;
}
