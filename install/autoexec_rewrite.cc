/*
 * Works out the new AUTOEXEC.BAT as a string, without touching files or screen. The text is split
 * into trimmed lines, each line is classed by its head, and the classes found in the whole file
 * decide where the PATH and SET commands go: into a PATH line, before a SET line, after an ECHO
 * line, or at the top when there is none of these. PathQuestionOffset is separate and uses a
 * looser search, for showing the old file.
 */
#include "install/autoexec_rewrite.h"

#include <vector>

#include "common/dos/paths.h"

namespace installer {
namespace {

struct Line {
  std::string text;  // trimmed
  bool last;         // no line feed ends it
};

// "a\nb" gives "a" and then "b" marked last. "a\n" gives just "a", not marked, because no empty
// line is added after a final line feed. An empty text gives no lines.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) {
      lines.push_back({dos::Trim(text.substr(pos)), true});
      break;
    }
    lines.push_back({dos::Trim(text.substr(pos, end - pos)), false});
    pos = end + 1;
  }
  return lines;
}

std::string PathCommand(std::string_view autoexec_dir, std::string_view product_dir) {
  std::string out = "PATH ";
  out += autoexec_dir;
  out += ';';
  out += product_dir;
  out += '\n';
  return out;
}

// Has no line feed of its own, unlike PathCommand, because in some places the command takes over
// the ending of the old line.
std::string SetCommand(std::string_view product_dir) {
  return "SET VELDOFILES=" + std::string(product_dir);
}

}  // namespace

AutoexecLineClass ClassifyAutoexecLine(std::string_view line) {
  std::string trimmed = dos::Trim(line);
  bool long_head = !trimmed.empty() &&
                   (trimmed[0] == 'e' || trimmed[0] == 'E' || trimmed[0] == '@');
  // substr stops at the end of a shorter line, so short lines need no check. A bare "SET" is
  // trimmed to three characters, does not match "SET " and is classed Other.
  std::string_view head = std::string_view(trimmed).substr(0, long_head ? 8 : 4);
  if (dos::EqualsNoCase(head, "PATH")) return AutoexecLineClass::Path;
  if (dos::EqualsNoCase(head, "SET ")) return AutoexecLineClass::Set;
  if (dos::EqualsNoCase(head, "ECHO OFF") || dos::EqualsNoCase(head, "@ECHO OF"))
    return AutoexecLineClass::Echo;
  return AutoexecLineClass::Other;
}

AutoexecClasses ClassifyAutoexec(std::string_view text) {
  AutoexecClasses c;
  for (const Line& line : SplitLines(text)) {
    switch (ClassifyAutoexecLine(line.text)) {
      case AutoexecLineClass::Path: c.path = true; break;
      case AutoexecLineClass::Set: c.set = true; break;
      case AutoexecLineClass::Echo: c.echo = true; break;
      case AutoexecLineClass::Other: break;
    }
  }
  if (c.path) c.set = c.echo = false;
  return c;
}

std::optional<size_t> PathQuestionOffset(std::string_view text) {
  std::string lower = dos::ToLower(text);
  size_t at = lower.find("path");
  if (at == std::string::npos) return std::nullopt;
  // The offset found in the lowered copy is used on the original, so lowering must keep every byte
  // in its place. In "a\nPATH x\nb" the word is at 2, the line feed at 8, and the result is 9.
  size_t end = text.find('\n', at + 4);
  if (end == std::string_view::npos) return std::nullopt;
  return end + 1;
}

std::string RewriteAutoexec(std::string_view text, std::string_view autoexec_dir,
                            std::string_view product_dir, AutoexecAnswers answers) {
  const AutoexecClasses classes = ClassifyAutoexec(text);
  std::string out;
  if (!classes.Any()) {
    if (answers.change_path) out += PathCommand(autoexec_dir, product_dir);
    if (answers.add_set) out += SetCommand(product_dir) + "\n";
    // The old text is added as it stands here; in the loop below the lines are written trimmed.
    out += text;
    return out;
  }
  for (const Line& line : SplitLines(text)) {
    const std::string_view end_of_line = line.last ? "" : "\n";
    AutoexecLineClass cls = ClassifyAutoexecLine(line.text);
    if (classes.path && cls == AutoexecLineClass::Path) {
      std::string_view body = line.text;
      // Drops one closing semicolon, as one is added next: "PATH C:\DOS;" with C:\VF becomes "PATH
      // C:\DOS;C:\VF".
      if (!body.empty() && body.back() == ';') body.remove_suffix(1);
      out += body;
      out += ';';
      if (answers.change_path) out += product_dir;
      out += '\n';
      if (answers.add_set) {
        out += SetCommand(product_dir);
        out += end_of_line;
      }
    } else if (classes.set && cls == AutoexecLineClass::Set) {
      // The additions go above the old line, so each needs its own line feed and the old line
      // keeps its ending.
      if (answers.change_path) out += PathCommand(autoexec_dir, product_dir);
      if (answers.add_set) out += SetCommand(product_dir) + "\n";
      out += line.text;
      out += end_of_line;
    } else if (classes.echo && cls == AutoexecLineClass::Echo) {
      // The additions go below, where echoing is already off, so this line needs a line feed even
      // if it ended the file.
      out += line.text;
      out += '\n';
      if (answers.change_path) out += PathCommand(autoexec_dir, product_dir);
      if (answers.add_set) out += SetCommand(product_dir);
      out += end_of_line;
    } else {
      out += line.text;
      out += end_of_line;
    }
  }
  return out;
}

}  // namespace installer
