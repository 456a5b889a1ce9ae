// A program's Run function (arguments, output stream, error stream -> exit status) run
// in the test's process with both streams kept in memory.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace veldo::testing {

struct CapturedRun {
  int status = -1;
  std::string out, err;
};

template <typename RunFunction>
CapturedRun RunCaptured(RunFunction run, const std::vector<std::string>& args) {
  char* out_text = nullptr;
  char* err_text = nullptr;
  size_t out_size = 0, err_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  std::FILE* err = open_memstream(&err_text, &err_size);
  CapturedRun ran;
  ran.status = run(args, out, err);
  std::fclose(out);
  std::fclose(err);
  ran.out.assign(out_text, out_size);
  ran.err.assign(err_text, err_size);
  free(out_text);
  free(err_text);
  return ran;
}

}  // namespace veldo::testing
