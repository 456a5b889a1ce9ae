// What vfmake tells the user while it builds, apart from the building itself: the
// command lines it runs, their output, its own messages and the end.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vfmake {

class StatusPrinter {
 public:
  StatusPrinter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}
  // A command line that runs (or would run, with -n), on standard output.
  void Command(std::string_view text);
  // What a command printed, as it printed it.
  void Output(std::string_view text);
  // "vfmake: message" on standard error.
  void Message(std::string_view text);
  // Where the command of a message stands: "(MAIN.VFF, line 42)".
  static std::string Where(std::string_view file, int line);
  void NothingToDo();

 private:
  std::FILE* out_;
  std::FILE* err_;
};

}  // namespace vfmake
