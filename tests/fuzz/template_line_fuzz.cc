// One template line of any length and content through the line parser, applied to a
// state that already holds the built-in script, then the file reader on the same bytes
// repeated as a file of many lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/setup_record.h"
#include "fuzz_support.h"
#include "generator/make/template_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
  veldo::TemplateState state;
  veldo::LoadDefaultTemplate(&state);
  veldo::TemplateLineEffect effect = veldo::ParseTemplateLine(line, &state, &setup);
  if (effect.kept && !effect.recognised) std::abort();
  if (effect.setup_saves < 0 || effect.setup_saves > 5) std::abort();

  std::string file;
  for (int i = 0; i < 4; ++i) file.append(line).append("\r\n");
  const std::string path = fuzz::PutFile("TEMPLATE.VF", file);
  veldo::TemplateState read;
  if (!veldo::ReadTemplate(path, &read, &setup).outcome) std::abort();
  return 0;
}
