// The header scanner on a source and up to four headers that it may include by the
// names H1.H, H2.H, INC\H3.H and SUB\H1.H (the input is split at 0xFF 0x00 pairs),
// the source scanned as C:\MAIN.C and again as C:\SUB\MAIN.C, where its quoted
// includes look beside it first, with two include directories. The memoised and the
// plain scan must give the same dependency lines, within the line limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/dos/drives.h"
#include "fuzz_support.h"
#include "generator/make/dependency_scanner.h"

namespace {

std::string Scan(veldo::ScanMethod method, const char* source) {
  veldo::ScanSettings settings;
  settings.include_dir = "C:\\INC; C:\\SUB";
  settings.max_include_lines = 150;
  veldo::ScanObserver observer;
  veldo::DependencyScanner scanner(settings, &observer, method);
  std::string line = source;
  scanner.ScanDependencies(source, &line);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kNames[] = {"MAIN.C", "H1.H", "H2.H", "INC\\H3.H", "SUB\\H1.H"};
  static const bool made = (fuzz::Drive(), dos::MakeDirectory("C:\\INC"), dos::MakeDirectory("C:\\SUB"));
  (void)made;
  auto parts = fuzz::SplitInput(data, size, 5);
  for (size_t i = 0; i < 5; ++i) fuzz::PutFile(kNames[i], i < parts.size() ? parts[i] : std::string());
  fuzz::PutFile("SUB\\MAIN.C", parts.empty() ? std::string() : parts[0]);
  for (const char* source : {"C:\\MAIN.C", "C:\\SUB\\MAIN.C"}) {
    const std::string memo = Scan(veldo::ScanMethod::Memoised, source);
    if (memo != Scan(veldo::ScanMethod::Plain, source)) std::abort();
    // Items are written only while the line, which starts as the source's path, stays
    // below its limit.
    if (memo.size() >= veldo::kDependencyLineLimit) std::abort();
  }
  return 0;
}
