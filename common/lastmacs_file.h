// LASTMACS.VF: the project macros of the five tool slots as a text file (CR LF on
// disk), one line per macro: slot 0's eleven macros in MacroField order, then slot 1's,
// ... slot 4's, 55 lines in all. An empty macro is an empty line. The generator reads
// and writes it, the installer writes the first one; the make file writer reads it by
// a rule of its own (ParseWriterMacros).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/tool_slots.h"

namespace veldo {

// The file's base name; the extension is the definition files' one.
constexpr std::string_view kLastmacsBaseName = "lastmacs";
constexpr int kLastmacsLines = kToolSlotCount * kMacroFieldCount;
// The file is read with a line buffer of 100 bytes: a read gives at most 99
// characters and the rest of a longer line comes back as the next line.
constexpr size_t kLastmacsLineBuffer = 100;

// Reads the macros, one per line read, at most 55; the macros after the file's last
// line stay empty. A macro is the line without its line end, cut at a zero byte and to
// its first kMacroFieldWidth characters; nothing else is changed (the blanks around
// it are the caller's to trim). nullopt when the file cannot be opened.
std::optional<ToolMacros> ReadLastmacsFile(std::string_view dos_path);

// The file's text: every macro as it is, each followed by "\n".
std::string LastmacsText(const ToolMacros& macros);

// Writes the file in text mode, macro by macro: the bytes of LastmacsText. False when
// the file cannot be created or written; the file on disk (if any) is then what it
// was before.
bool WriteLastmacsFile(std::string_view dos_path, const ToolMacros& macros);

}  // namespace veldo
