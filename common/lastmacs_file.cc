/*
 * Turns the macros into lines of text and back, walking slots and fields in the same order both
 * ways, so that a line's position alone says which macro it holds.
 */
#include "common/lastmacs_file.h"

#include "common/definition_file.h"
#include "common/dos/file.h"
#include "common/dos/read_caps.h"

namespace veldo {

std::optional<ToolMacros> ReadLastmacsFile(std::string_view dos_path) {
  dos::File file = dos::File::Open(dos_path, dos::OpenMode::Read, dos::FileKind::Text);
  if (!file) return std::nullopt;
  file.LimitReads(dos::read_cap::kLastmacs);
  ToolMacros macros;
  std::string line;
  for (int i = 0; i < kLastmacsLines; ++i) {
    // A line too long for the buffer uses up several values of i, which shifts the macros after
    // it.
    if (!file.Gets(&line, kLastmacsLineBuffer)) break;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // With eleven macros to a slot, i = 12 gives slot 1 (12 / 11), field 1 (12 % 11).
    macros[i / kMacroFieldCount][i % kMacroFieldCount] =
        CutAtZeroByte(std::string_view(line).substr(0, kMacroFieldWidth));
  }
  file.Close();
  return macros;
}

std::string LastmacsText(const ToolMacros& macros) {
  std::string out;
  for (const SlotMacros& slot : macros) {
    for (const std::string& field : slot) {
      out += field;
      out += '\n';
    }
  }
  return out;
}

bool WriteLastmacsFile(std::string_view dos_path, const ToolMacros& macros) {
  dos::File file = dos::File::Open(dos_path, dos::OpenMode::Write, dos::FileKind::Text);
  if (!file) return false;
  // A failed write sticks to the file and Close reports it (the old file then stays).
  for (const SlotMacros& slot : macros) {
    for (const std::string& field : slot) {
      file.Write(field);
      file.Write("\n");
    }
  }
  return file.Close();
}

}  // namespace veldo
