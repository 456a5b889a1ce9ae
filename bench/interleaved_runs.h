// Initializes the benchmark library with the program's command line, with the runs
// interleaved in random order (--benchmark_enable_random_interleaving=true) unless
// the command line says otherwise: sizes measured side by side then share the
// machine's moods alike.
#pragma once

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace bench {

inline void InitializeInterleaved(int argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static std::vector<char*> args;  // the library keeps pointers into it
  args.assign(argv, argv + argc);
  bool given = false;
  for (char* a : args) given |= std::string_view(a).starts_with("--benchmark_enable_random_interleaving");
  if (!given) args.push_back(interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
}

}  // namespace bench
