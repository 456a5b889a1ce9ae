// The language definition file of one tool (LANG1.VF ... LIB.VF): eleven definition
// lines in file order, then free help text about the tool, one display line per file
// line. Text files (CR LF on disk). The generator reads and edits them; the installer
// writes them.
//
// File order of the definition lines:
//    1 compile command        5 memory model 1      9 debug switch
//    2 target extension       6 memory model 2     10 flags 1
//    3 dependency extension   7 memory model 3     11 flags 2
//    4 compile-only command   8 no-debug switch
// An empty line is an empty field. Help text starts at line 12.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/tool_slots.h"

namespace veldo {

constexpr int kDefinitionLineCount = 11;
// A line as the editors hold it: at most 41 characters.
constexpr size_t kDefinitionLineWidth = 41;
// The macro reset reader ends a line after its 30th character (see
// ReadDefinitionLinesForReset).
constexpr size_t kDefinitionResetCut = 30;
// Help lines that the definition editor and the installer offer and write.
constexpr int kDefinitionHelpLines = 19;

// File line (0-based) of each definition line.
enum DefinitionLine : int {
  kDefCompileCmd = 0,
  kDefTargetExt = 1,
  kDefDepExt = 2,
  kDefCompileOnlyCmd = 3,
  kDefModel1 = 4,
  kDefModel2 = 5,
  kDefModel3 = 6,
  kDefNodebug = 7,
  kDefDebug = 8,
  kDefFlags1 = 9,
  kDefFlags2 = 10,
};

// The eleven lines are a slot's eleven macros (common/tool_slots.h).
static_assert(kDefinitionLineCount == kMacroFieldCount);

// For each file line, the index of the macro field it holds (MacroField order:
// compile_cmd, compile_only_cmd, model1..3, nodebug, debug, flags1, flags2,
// target_ext, dep_ext).
constexpr std::array<int, kDefinitionLineCount> kDefinitionLineField = {0, 9, 10, 1, 2, 3,
                                                                        4, 5, 6, 7, 8};
// The inverse: for each macro field, its file line.
constexpr std::array<int, kMacroFieldCount> kFieldDefinitionLine = {0, 3, 4, 5, 6, 7,
                                                                    8, 9, 10, 1, 2};

struct DefinitionFile {
  std::array<std::string, kDefinitionLineCount> lines;  // file order
  std::vector<std::string> help;                        // lines 12 onward
};

// Cuts a text at its first zero byte (a line is a C string in the file's own terms;
// what follows a zero byte is never part of it).
std::string CutAtZeroByte(std::string_view text);

// Reads a definition file line by line: a line feed ends a line, and at the end of the
// file the last line counts even without a line end. At most `max_lines` lines in all
// (definition lines included; 0 = no limit). Each line is cut at a zero byte and to
// `width` characters (0 = no cut); the rest of an overlong physical line is dropped, so
// a long line never shifts the lines after it. nullopt when the file cannot be opened.
std::optional<DefinitionFile> ReadDefinitionFile(std::string_view dos_path, size_t max_lines = 0,
                                                 size_t width = kDefinitionLineWidth);

// The first eleven lines as the macro reset reads them, in file order: a line ends at
// a line feed or as soon as it holds 30 characters (the rest of a longer physical line
// is read as the following line, so a line of exactly 30 characters and its line end
// give an extra empty line). Reading stops after 11 lines or at the end of the file;
// characters after the last line end are ignored. Zero bytes end a line's text.
// nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> ReadDefinitionLinesForReset(std::string_view dos_path);

// The help text as the macro editor shows it: everything after the eleventh line end,
// line feeds kept. Empty when the file has fewer than eleven line ends (then no part of
// it is help). nullopt when the file cannot be opened.
std::optional<std::string> ReadDefinitionHelpText(std::string_view dos_path);

// Writes the eleven definition lines, then the help lines, then `trailing_empty_lines`
// empty lines; every line trimmed of leading and trailing bytes below '!' and ended
// with a line end. Text mode. False when the file cannot be created or written; the
// file on disk is then what it was before.
bool WriteDefinitionFile(std::string_view dos_path, const DefinitionFile& file,
                         int trailing_empty_lines = 0);

}  // namespace veldo
