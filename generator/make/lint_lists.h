// The two source lists for outside tools: the lint checker's indirect file (.lnt) and
// the documentation tool's list (.l). One line per picked C or H file, name only.
#pragma once

#include <string>
#include <string_view>

#include "common/dos/outcome.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/project_inputs.h"

namespace veldo {

// The messages of one list writer, by the step that failed.
struct ListMessages {
  const char* no_name;
  const char* no_files;
  const char* cannot_open;
  const char* cannot_write;
};

constexpr ListMessages kLintMessages = {
    "Can't Make PC-Lint File Name.  File Not Made. Press a key.",
    "No files with .C or .H extentions.  File not made.  Press a key.",
    "Can't Open PC-Lint File.  File Not Made.  Press a key.",
    "Can't Write PC-Lint File.  File Not Made.  Press a key.",
};
constexpr ListMessages kClearMessages = {
    "Can't Make Clear+ File Name.  File Not Made. Press any Key.",
    "No files with .C or .H extentions.  File not made. Press any Key.",
    "Can't Open Clear+ File.  File Not Made. Press any key.",
    "Can't Write Clear+ File.  File Not Made. Press any key.",
};

// Whether a picked name goes on the lists: the first character of its extension (the
// text after its first ".") is C or H in either case (main.c, UTIL.H, x.Cpp).
bool QualifiesForSourceList(std::string_view name);

// Each writes its list in the current directory; the old list is backed up
// (BackupBeforeWrite) just before the complete new one takes its name. Each fails with
// the message to show when the name is empty, no file qualifies (then nothing is
// created), or the file cannot be opened or written (then the previous file stays as
// it was).
Outcome WriteLintList(const ProjectInputs& in);
Outcome WriteClearList(const ProjectInputs& in);

}  // namespace veldo
