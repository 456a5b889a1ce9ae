// The AUTOEXEC.BAT rewriter on any file: the first byte chooses the answers to the
// two questions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "install/autoexec_rewrite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  installer::AutoexecAnswers answers;
  answers.change_path = data[0] & 1;
  answers.add_set = data[0] & 2;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  installer::ClassifyAutoexec(text);
  installer::PathQuestionOffset(text);
  installer::RewriteAutoexec(text, "C:\\", "C:\\VELDO", answers);
  return 0;
}
