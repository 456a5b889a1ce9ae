// A make file of the dialect read into plain data: its statements, the response-file
// lines, the macro definitions and the action blocks, each with its line number.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/outcome.h"

namespace vfmake {

struct Command {
  std::string text;  // the command line as written, without its indentation
  int line = 0;
};

// "target: dependents" and the command lines indented below it.
struct ActionBlock {
  int line = 0;
  std::string target;                   // as written
  std::vector<std::string> dependents;  // the words after the colon, as written
  std::vector<Command> commands;
};

struct Manifest {
  std::string file;  // the name messages give ("MAIN.VFF")
  std::string template_ext;   // *TEMPLATE; "" when absent
  bool build_lib_res = false;  // *BUILD_LIB_RES
  int compiler_response = 0;   // *COMPILER_RESPONSE_n: 1..3, 0 when absent
  std::string lib_append;      // *LIBAPPEND_xyz: three characters, blank = no letter
  std::string librarian_command;  // *LCMND IS
  std::string object_path;        // *OPATH IS
  std::string executable_path;    // *EPATH IS
  bool has_exe_line = false;      // a "!E" line was there
  std::string exe_name, map_name, def_name;        // !E, !M, !D
  std::array<std::vector<std::string>, 3> libraries;  // !LF1 .. !LF3, in order
  std::map<std::string, std::string> macros;  // by upper-case name; continued values joined by blanks
  std::vector<ActionBlock> blocks;            // in file order
};

// Reads the text of a make file (lines ended by "\n" or CR LF). A line that is no
// statement, comment, response-file line, macro definition, dependency line or command
// line of a block fails with "FILE:LINE: message".
veldo::Result<Manifest> ParseManifest(std::string_view file_name, std::string_view text);

// The words of a text that blanks and tabs separate.
std::vector<std::string> BlankSeparatedWords(std::string_view text);

// "FILE:LINE: message".
std::string Located(std::string_view file, int line, std::string_view message);

}  // namespace vfmake
