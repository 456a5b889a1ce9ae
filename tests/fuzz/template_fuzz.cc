// TEMPLATE.VF through the template reader, which parses every line with the
// recognition patterns and keeps the directives it finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/setup_record.h"
#include "fuzz_support.h"
#include "generator/make/template_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::PutFile("TEMPLATE.VF", data, size);
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
  veldo::TemplateState state;
  auto result = veldo::ReadTemplate(path, &state, &setup);
  if (!result.outcome) std::abort();
  veldo::ClearTemplate(&state);
  veldo::LoadDefaultTemplate(&state);
  return 0;
}
