// The header scanner on a source and up to three headers that it may include by the
// names H1.H, H2.H and INC\H3.H (the input is split at 0xFF 0x00 pairs). The memoised
// and the plain scan must give the same dependency line, within the line limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/dos/drives.h"
#include "fuzz_support.h"
#include "generator/make/dependency_scanner.h"

namespace {

std::string Scan(veldo::ScanMethod method) {
  veldo::ScanSettings settings;
  settings.include_dir = "C:\\INC";
  settings.max_include_lines = 150;
  veldo::ScanObserver observer;
  veldo::DependencyScanner scanner(settings, &observer, method);
  std::string line = "C:\\MAIN.C";
  scanner.ScanDependencies("C:\\MAIN.C", &line);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kNames[] = {"MAIN.C", "H1.H", "H2.H", "INC\\H3.H"};
  static const bool made = (fuzz::Drive(), dos::MakeDirectory("C:\\INC"));
  (void)made;
  auto parts = fuzz::SplitInput(data, size, 4);
  for (size_t i = 0; i < 4; ++i) fuzz::PutFile(kNames[i], i < parts.size() ? parts[i] : std::string());
  const std::string memo = Scan(veldo::ScanMethod::Memoised);
  if (memo != Scan(veldo::ScanMethod::Plain)) std::abort();
  // Items are written only while the line, which starts as the source's path, stays
  // below its limit.
  if (memo.size() >= veldo::kDependencyLineLimit) std::abort();
  return 0;
}
