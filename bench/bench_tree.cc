// Writes the benchmarks' generated project for a whole-process comparison
// (compare_makedepend.sh): PROJ with the sources and the headers found there, INC with
// the headers found only through the include directory, SHARED with LASTMACS.VF, the
// setup and the template. Headers include only later headers, so the tree has no
// include cycles.
// Usage: bench_tree DIRECTORY SOURCES   (DIRECTORY must exist and be empty)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "synthetic_project.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_tree DIRECTORY SOURCES\n");
    return 2;
  }
  const int sources = std::atoi(argv[2]);
  std::error_code ec;
  if (sources < 1 || !std::filesystem::is_directory(argv[1], ec) || !std::filesystem::is_empty(argv[1], ec)) {
    std::fprintf(stderr, "bench_tree: %s must be an empty directory and %s a number of sources\n", argv[1], argv[2]);
    return 2;
  }
  const auto p = bench::WriteSyntheticProject(argv[1], sources, "SHARED", bench::HeaderIncludes::kLaterOnly);
  bench::WriteSyntheticShared(*p);
  return 0;
}
