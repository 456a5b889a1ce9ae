// Language definition files as the three readers take them: the editors' reader, the
// macro reset reader with its 30-character cut, and the help-text reader; then a
// write and a second read of what the editor would save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/definition_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutFile("LANG1.VF", data, size);
  auto file = veldo::ReadDefinitionFile(path, veldo::kDefinitionLineCount + veldo::kDefinitionHelpLines);
  if (!file) std::abort();  // the file exists: it must open
  for (const auto& line : file->lines)
    if (line.size() > veldo::kDefinitionLineWidth) std::abort();
  auto reset = veldo::ReadDefinitionLinesForReset(path);
  if (!reset || reset->size() > veldo::kDefinitionLineCount) std::abort();
  for (const auto& line : *reset)
    if (line.size() > veldo::kDefinitionResetCut) std::abort();
  veldo::ReadDefinitionHelpText(path);

  const std::string copy = "C:\\LANG2.VF";
  if (!veldo::WriteDefinitionFile(copy, *file)) std::abort();
  auto again = veldo::ReadDefinitionFile(copy, veldo::kDefinitionLineCount + veldo::kDefinitionHelpLines);
  if (!again) std::abort();
  return 0;
}
