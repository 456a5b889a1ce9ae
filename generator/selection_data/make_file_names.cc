/*
 * Recovers source names from a make file in one forward pass. Each line goes through a chain of
 * tests whose order matters: comments drop out first, path statements clear their omit flag,
 * statements and macro lines are skipped, and a line that still holds ": " opens an action block.
 * The block's command line is consumed at once, so the outer loop never tests it as a dependency
 * line.
 */
#include "generator/selection_data/make_file_names.h"

#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "common/dos/paths.h"
#include "common/make_dialect.h"
#include "generator/selection_data/text_lines.h"

namespace veldo {

namespace {

bool IsComment(std::string_view line) {
  if (line.starts_with("//") || line.starts_with(";")) return true;
  if (line.size() >= 3 && dos::EqualsNoCase(line.substr(0, 3), "rem")) {
    // The word has to end here: "REM" before a blank or a tab is a comment, while "remote.obj:
    // remote.c" stays a dependency line.
    return line.size() == 3 || static_cast<unsigned char>(line[3]) < '!';
  }
  return false;
}

bool HoldsAfterFirst(std::string_view line, std::string_view what) {
  return line.size() > 1 && line.find(what, 1) != std::string_view::npos;
}

}  // namespace

MakeFileNames ReadMakeFileNames(std::string_view dos_path) {
  MakeFileNames out;
  dos::File file = dos::File::Open(dos_path, dos::OpenMode::Read, dos::FileKind::Text);
  if (!file) {
    out.result = ReopenResult::kCannotOpen;
    return out;
  }
  file.LimitReads(dos::read_cap::kMakeFile);
  std::string line;
  while (ReadWholeLine(file, &line)) {
    if (IsComment(line)) continue;
    if (line.find(dialect::kExecutablePathStatement) != std::string::npos) out.omit_epath = false;
    if (line.find(dialect::kObjectPathStatement) != std::string::npos) out.omit_opath = false;
    // A statement ("*LCMND IS tlib /C: ...") carries a tool's command, which may hold
    // ": ", but never starts an action block.
    if (line.starts_with("*")) continue;
    if (HoldsAfterFirst(line, "=")) continue;
    if (!HoldsAfterFirst(line, ": ")) continue;

    // The ": " test above guarantees a blank. "main.obj: main.c defs.h" leaves "main.c defs.h",
    // and the name taken is "main.c".
    const size_t blank = line.find(' ');
    const std::string rest = dos::Trim(std::string_view(line).substr(blank));
    if (!rest.starts_with("$")) {
      std::string name = rest.substr(0, rest.find(' '));
      if (!name.empty() && name.size() <= kReopenNameWidth) {
        out.names.push_back(std::move(name));
        if (out.names.size() >= kMaxReopenNames) {
          out.result = ReopenResult::kTooMany;
          return out;
        }
      }
    }
    // The block's command line: the next line that is not blank.
    while (ReadWholeLine(file, &line)) {
      if (!dos::Trim(line).empty()) break;
    }
  }
  return out;
}

}  // namespace veldo
