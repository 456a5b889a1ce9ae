// Language definition files as the three readers take them: the editors' reader, the
// macro reset reader with its 30-character cut, and the help-text reader; then a
// write and a second read of what the editor would save, which saves again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/definition_file.h"
#include "common/dos/file.h"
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
  // What the editor saved, read and saved again, is the same file.
  if (!veldo::WriteDefinitionFile("C:\\LANG3.VF", *again)) std::abort();
  std::string saved, resaved;
  if (!dos::ReadWholeFile(copy, dos::FileKind::Binary, &saved)) std::abort();
  if (!dos::ReadWholeFile("C:\\LANG3.VF", dos::FileKind::Binary, &resaved)) std::abort();
  if (saved != resaved) std::abort();
  return 0;
}
