// The command line of a benchmark program with its runs interleaved in random order
// (--benchmark_enable_random_interleaving=true) unless the command line says
// otherwise: sizes measured side by side then share the machine's moods alike.
#pragma once

#include <string_view>
#include <vector>

namespace bench {

// The arguments to hand to benchmark::Initialize; the vector must outlive the run.
inline std::vector<char*> InterleavedByDefault(int argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  for (char* a : args)
    if (std::string_view(a).starts_with("--benchmark_enable_random_interleaving")) return args;
  args.push_back(interleave);
  return args;
}

}  // namespace bench
