/*
 * Reads and writes definition files, where a line's position alone says which field it holds. The
 * three readers load the text through one helper, capped at dos::read_cap::kDefinitionFile, and
 * then split it in memory, each by its own rule for where a line ends. They return nullopt only
 * when that load fails; a short or empty file still gives a result. No state is kept between
 * calls.
 */
#include "common/definition_file.h"

#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "common/dos/paths.h"

namespace veldo {

std::string CutAtZeroByte(std::string_view text) {
  size_t zero = text.find('\0');
  // Without a zero byte, find gives npos and substr takes the whole text.
  return std::string(text.substr(0, zero));
}

namespace {

// Splits text at line feeds; a last line without one counts.
std::vector<std::string_view> PhysicalLines(std::string_view content) {
  // The views point into the caller's text, which must outlive them. "a\n\nb\n" gives "a", "" and
  // "b", with no empty line after the last line feed.
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(content.substr(start));
      break;
    }
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The file's text, as far as a definition can reach: each reader takes its first lines.
bool ReadDefinitionText(std::string_view dos_path, std::string* content) {
  bool cut = false;
  return dos::ReadWholeFile(dos_path, dos::FileKind::Text, content, dos::read_cap::kDefinitionFile, &cut);
}

}  // namespace

std::optional<DefinitionFile> ReadDefinitionFile(std::string_view dos_path, size_t max_lines,
                                                 size_t width) {
  std::string content;
  if (!ReadDefinitionText(dos_path, &content)) return std::nullopt;
  DefinitionFile file;
  size_t taken = 0;
  for (std::string_view raw : PhysicalLines(content)) {
    if (max_lines != 0 && taken == max_lines) break;
    std::string line = CutAtZeroByte(raw);
    if (width != 0 && line.size() > width) line.resize(width);
    // Both kinds of line count towards max_lines: a limit of 30 leaves room for 19 help lines.
    // Fields the file doesn't reach stay empty.
    if (taken < kDefinitionLineCount) {
      file.lines[taken] = std::move(line);
    } else {
      file.help.push_back(std::move(line));
    }
    ++taken;
  }
  return file;
}

std::optional<std::vector<std::string>> ReadDefinitionLinesForReset(std::string_view dos_path) {
  std::string content;
  if (!ReadDefinitionText(dos_path, &content)) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  for (char c : content) {
    if (lines.size() == kDefinitionLineCount) break;
    if (c == '\n') {
      lines.push_back(CutAtZeroByte(line));
      line.clear();
      continue;
    }
    line.push_back(c);
    // Zero bytes count towards the 30, since the cut comes afterwards. A physical line of 35
    // characters gives lines of 30 and 5.
    if (line.size() == kDefinitionResetCut) {
      lines.push_back(CutAtZeroByte(line));
      line.clear();
    }
  }
  return lines;
}

std::optional<std::string> ReadDefinitionHelpText(std::string_view dos_path) {
  std::string content;
  if (!ReadDefinitionText(dos_path, &content)) return std::nullopt;
  size_t pos = 0;
  for (int ends = 0; ends < kDefinitionLineCount; ++ends) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) return std::string();
    pos = end + 1;
  }
  // If the eleventh line feed ends the file, pos equals the size and substr gives an empty string.
  return content.substr(pos);
}

bool WriteDefinitionFile(std::string_view dos_path, const DefinitionFile& file,
                         int trailing_empty_lines) {
  std::string out;
  for (const std::string& line : file.lines) {
    out += dos::Trim(line);
    // An empty field still gets its line end, or the later fields would move up.
    out += '\n';
  }
  for (const std::string& line : file.help) {
    out += dos::Trim(line);
    out += '\n';
  }
  for (int i = 0; i < trailing_empty_lines; ++i) out += '\n';
  return dos::WriteWholeFile(dos_path, dos::FileKind::Text, out);
}

}  // namespace veldo
