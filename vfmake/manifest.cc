/*
 * Reads make file text into a Manifest in one pass from top to bottom. ParseManifest's loop sorts
 * a line by its first character, then by whether it holds a definition or a target colon, and the
 * small readers store what they find directly in the Manifest. They report an error as bare text,
 * to which the loop adds file name and line number; the first error ends the read. Two pointers
 * carry state from one line to the next: the block that takes indented commands and the macro
 * value that is still being continued.
 */
#include "vfmake/manifest.h"

#include <optional>

#include "common/dos/paths.h"
#include "common/make_dialect.h"

namespace vfmake {

namespace {

namespace dialect = veldo::dialect;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether `line` begins with `word` (letters compared without regard to case); the rest.
bool TakePrefix(std::string_view line, std::string_view word, std::string_view* rest) {
  if (line.size() < word.size() || !dos::EqualsNoCase(line.substr(0, word.size()), word)) return false;
  *rest = line.substr(word.size());
  return true;
}

// A statement's value after its keyword and at least one blank.
bool TakeValue(std::string_view line, std::string_view keyword, std::string* value) {
  std::string_view rest;
  // The blank is required, so a longer word that only begins with the keyword does not match. A
  // keyword followed by nothing but blanks matches and gives an empty value.
  if (!TakePrefix(line, keyword, &rest) || rest.empty() || !IsBlank(rest[0])) return false;
  *value = dos::Trim(rest);
  return true;
}

std::optional<std::string> ReadStatement(std::string_view line, Manifest* m) {
  std::string_view rest;
  std::string value;
  if (TakeValue(line, dialect::kTemplateStatement, &value)) {
    m->template_ext = value;
  } else if (TakeValue(line, dialect::kLibrarianCommandStatement, &value)) {
    m->librarian_command = value;
  } else if (TakeValue(line, dialect::kObjectPathStatement, &value)) {
    m->object_path = value;
  } else if (TakeValue(line, dialect::kExecutablePathStatement, &value)) {
    m->executable_path = value;
  } else if (TakePrefix(line, dialect::kBuildLibResStatement, &rest) && dos::Trim(rest).empty()) {
    m->build_lib_res = true;
  } else if (TakePrefix(line, dialect::kCompilerResponseStatement, &rest) && !rest.empty() && rest[0] >= '1' &&
             rest[0] <= '3' && dos::Trim(rest.substr(1)).empty()) {
    m->compiler_response = rest[0] - '0';
  } else if (TakePrefix(line, dialect::kLibAppendStatement, &rest) && !rest.empty()) {
    // Position decides here, so the rest is not trimmed: "A C" gives model 2 no letter, and a
    // short "A" is padded to "A" and two blanks. Later code can then index the string by model.
    std::string letters(rest.substr(0, 3));
    letters.resize(3, ' ');
    // The start is capped at the text's length because substr throws when it begins past the end.
    if (!dos::Trim(rest.substr(std::min<size_t>(3, rest.size()))).empty())
      return "a *LIBAPPEND_ statement takes three letters";
    m->lib_append = letters;
  } else {
    return "unknown statement \"" + dos::Trim(line) + "\"";
  }
  return std::nullopt;
}

std::optional<std::string> ReadInformationLine(std::string_view line, Manifest* m) {
  struct Named {
    std::string_view prefix;
    std::string* value;
  };
  const Named named[] = {{dialect::kExeLine.substr(0, 2), &m->exe_name},
                         {dialect::kMapLine.substr(0, 2), &m->map_name},
                         {dialect::kDefLine.substr(0, 2), &m->def_name}};
  std::string_view rest;
  if (TakePrefix(line, dialect::kLibraryLine, &rest)) {
    // The digit must stand alone: "!LF2 GRAPH" puts GRAPH into libraries[1], while "!LF25 GRAPH"
    // is an error.
    if (rest.empty() || rest[0] < '1' || rest[0] > '3' || (rest.size() > 1 && !IsBlank(rest[1])))
      return "a \"!LF\" line names memory model 1, 2 or 3";
    // A blank SPECLIBS line gives a "!LFm " line without a name: nothing to link.
    std::string lib = dos::Trim(rest.substr(1));
    if (!lib.empty()) m->libraries[rest[0] - '1'].push_back(std::move(lib));
    return std::nullopt;
  }
  for (const Named& n : named) {
    if (TakePrefix(line, n.prefix, &rest) && (rest.empty() || IsBlank(rest[0]))) {
      *n.value = dos::Trim(rest);
      // Set even when the name is blank, since it is the presence of the line that makes the
      // response file be built from the "!" lines instead of copied.
      if (n.value == &m->exe_name) m->has_exe_line = true;
      return std::nullopt;
    }
  }
  return "unknown response-file line \"" + dos::Trim(line) + "\"";
}

// "NAME = value": the name and the value (trimmed); false for another line.
bool SplitDefinition(std::string_view line, std::string* name, std::string* value) {
  size_t i = 0;
  while (i < line.size() && IsNameChar(line[i])) ++i;
  if (i == 0) return false;
  size_t eq = i;
  while (eq < line.size() && IsBlank(line[eq])) ++eq;
  // Only blanks may stand between name and "=". In "A.OBJ: X=1" the name scan stops at the point,
  // so the line is left for the dependency test.
  if (eq >= line.size() || line[eq] != '=') return false;
  *name = dos::ToUpper(line.substr(0, i));
  *value = dos::Trim(line.substr(eq + 1));
  return true;
}

// The colon that ends a dependency line's target: the first one followed by a blank
// or the line's end (so "C:\LIB\X.lib: ..." keeps its drive).
size_t TargetColon(std::string_view line) {
  // In "C:\LIB\X.lib: A.OBJ" the colon at index 1 is followed by a backslash and passed over; the
  // one at index 12 is taken.
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ':' && (i + 1 == line.size() || IsBlank(line[i + 1]))) return i;
  }
  return std::string_view::npos;
}

// Looks at the last character only, so the item must come in trimmed. "A B &" becomes "A B" and
// the result is true.
bool EndsWithContinuation(std::string* item) {
  if (item->empty() || item->back() != dialect::kContinuation) return false;
  item->pop_back();
  *item = dos::Trim(*item);
  return true;
}

void Append(std::string* value, std::string_view item) {
  // A line holding just "&" arrives here empty; leaving early avoids a stray blank in the value.
  if (item.empty()) return;
  if (!value->empty()) *value += ' ';
  *value += item;
}

}  // namespace

std::vector<std::string> BlankSeparatedWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::string Located(std::string_view file, int line, std::string_view message) {
  return std::string(file) + ":" + std::to_string(line) + ": " + std::string(message);
}

veldo::Result<Manifest> ParseManifest(std::string_view file_name, std::string_view text) {
  Manifest m;
  m.file = file_name;
  // Points into m.blocks, whose elements can move when it grows, so it is cleared or set anew
  // around each push_back.
  ActionBlock* block = nullptr;
  // Points into m.macros; a std::map keeps its elements in place, so later insertions do not
  // disturb it.
  std::string* continued = nullptr;  // the value that indented lines go on with
  bool open_ended = false;           // ...because it ended in "&" (else it was empty)
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a line end is still read; pos then lies past the text and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string trimmed = dos::Trim(line);
    const bool indented = !line.empty() && IsBlank(line[0]);

    // An open value claims the line before any other test, so after "&" even an unindented line or
    // one that looks like a comment joins it. An empty value takes only an indented line, and goes
    // on past that only while lines end in "&": "TNAMES =", "  A B &", "  C" gives "A B C". A
    // blank line closes the value in both cases.
    if (continued != nullptr) {
      if (!trimmed.empty() && (indented || open_ended)) {
        std::string item = trimmed;
        open_ended = EndsWithContinuation(&item);
        Append(continued, item);
        if (!open_ended) continued = nullptr;
        continue;
      }
      continued = nullptr;
    }
    if (trimmed.empty()) {
      // A blank line ends the block, but a comment does not, as it is skipped before block is
      // cleared. Commands may therefore go on below a comment.
      block = nullptr;
      continue;
    }
    if (trimmed[0] == dialect::kComment) continue;
    if (indented) {
      if (block == nullptr)
        return veldo::Outcome::Failure(Located(file_name, number, "a command line outside an action block"));
      block->commands.push_back({trimmed, number});
      continue;
    }
    // Any other unindented line ends the block above it; the dependency branch below may open the
    // next one.
    block = nullptr;
    std::optional<std::string> error;
    std::string name, value;
    if (line[0] == '*') {
      error = ReadStatement(line, &m);
    } else if (line[0] == '#') {
      if (!dos::EqualsNoCase(trimmed, dialect::kEndStatements)) error = "unknown line \"" + trimmed + "\"";
    } else if (line[0] == '!') {
      error = ReadInformationLine(line, &m);
    } else if (SplitDefinition(line, &name, &value)) {
      open_ended = EndsWithContinuation(&value);
      // A second definition of the same name replaces the first, because the name is the
      // upper-case key of the map.
      std::string& slot = m.macros[name];
      slot = value;
      // An empty value ("TNAMES = ") takes the indented lines below it.
      if (open_ended || value.empty()) continued = &slot;
    } else if (const size_t colon = TargetColon(line); colon != std::string_view::npos) {
      ActionBlock b;
      b.line = number;
      b.target = dos::Trim(line.substr(0, colon));
      b.dependents = BlankSeparatedWords(line.substr(colon + 1));
      if (b.target.empty()) error = "a dependency line without a target";
      m.blocks.push_back(std::move(b));
      // Taken only after the push, so that it points at the stored block and not at the moved-from
      // local.
      block = &m.blocks.back();
    } else {
      error = "cannot read this line: \"" + trimmed + "\"";
    }
    if (error) return veldo::Outcome::Failure(Located(file_name, number, *error));
  }
  return m;
}

}  // namespace vfmake
