// Reading the source files back out of an old make file: the first dependency of each
// action block, and whether the file held the OPATH and EPATH statements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldo {

inline constexpr size_t kMaxReopenNames = 499;    // this many names refuse the file
inline constexpr size_t kReopenNameWidth = 130;   // longest name taken

inline constexpr std::string_view kCannotOpenMakeFile =
    "VF171: Can't open make file.  Try entering full path.";
inline constexpr std::string_view kTooManyActionBlocks = "Too many action blocks in this make file.";

enum class ReopenResult {
  kDone,
  kCannotOpen,  // report kCannotOpenMakeFile
  kTooMany,     // kMaxReopenNames names were found
};

struct MakeFileNames {
  ReopenResult result = ReopenResult::kDone;
  std::vector<std::string> names;  // the ReopenList, in file order
  // Set unless the file held an "*OPATH IS" / "*EPATH IS" statement.
  bool omit_opath = true;
  bool omit_epath = true;
};

// Reads the make file at dos_path.
//  - Lines starting with "//" or ";", and REM lines (the word REM in any case, alone or
//    followed by a blank), are comments.
//  - "*EPATH IS" / "*OPATH IS" anywhere in another line clear the omit flags.
//  - A line starting with "*" is a statement, never a dependency line.
//  - A line with "=" after its first character is a macro definition.
//  - A line with ": " after its first character is a dependency line: its first word
//    (the target) is dropped, and the first word of the rest is taken unless it starts
//    with "$" (the link or library block) or is longer than kReopenNameWidth (a cut
//    name would name another file: the block is passed over). The next line that is not
//    blank is the block's command line and is skipped.
// Lines are taken whole however long they are.
MakeFileNames ReadMakeFileNames(std::string_view dos_path);

}  // namespace veldo
