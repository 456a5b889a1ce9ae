// The template script (TEMPLATE.VF): the directives that steer the linker response
// files and the make file's special action blocks, the words the make file's command
// lines are composed of, and a few run-time settings (response marker, banner,
// include directory). Plain data and functions; the screens show what they return.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/outcome.h"
#include "common/setup_record.h"

namespace veldo {

// Kinds of the directives that are kept in the list, in the script's own spelling.
enum class DirectiveKind {
  E,        // *E   executable line of a response file
  EN,       // *EN  kept, no writer acts on it
  C,        // *C   one line per object file
  M,        // *M   map file line
  MN,       // *MN  kept, no writer acts on it
  L,        // *L   one line per library of the memory model
  LN,       // *LN  lines used when the model has no libraries
  D,        // *D   definitions file line
  DN,       // *DN  kept, no writer acts on it
  T,        // *T   each non-empty field as a line of its own
  TY,       // *TY  kept, no writer acts on it
  LinkOn,   // *LINKON  starts the section used for executables
  LinkOff,  // *LINKOFF
  LibOn,    // *LIBON   starts the section used for libraries
  LibOff,   // *LIBOFF
  AB,       // *AB  special action block before the link/librarian block
  AA,       // *AA  special action block after it
};

// The script spelling of a kind ("*LINKON", "*E", ...).
std::string_view DirectiveName(DirectiveKind kind);

constexpr int kTemplateFieldCount = 5;
// A field holds at most this many characters (an 80-byte slot in the data model);
// longer field text is cut.
constexpr size_t kTemplateFieldWidth = 79;
constexpr size_t kStatusBannerWidth = 20;
constexpr size_t kIncludeDirWidth = 259;

struct TemplateDirective {
  DirectiveKind kind = DirectiveKind::T;
  std::array<std::string, kTemplateFieldCount> fields;  // fields 1..5 at [0]..[4]

  bool operator==(const TemplateDirective&) const = default;
};

// The kept directives in file order; every consumer walks it first to last.
using TemplateList = std::vector<TemplateDirective>;

// The classification of a field text. The numbers are the program's own values.
enum class TemplateKeyword : int {
  None = 0,  // empty or "NO"
  Name = 2,
  Mac = 5,
  Res = 6,
  Def = 7,
  AllBut = 8,
  All = 9,
  Text = 10,  // anything else
  Lan1 = 12,
  Lan2 = 13,
  Lan3 = 14,
  Placebo = 15,
};

// Whole field against the word, only a..z folded; the field is not trimmed.
TemplateKeyword ClassifyKeyword(std::string_view field);

// Six entries (entry n at [n-1]) of three words each. Entries 1..3 compose the
// compile commands of language slots 1..3, entry 4 the linker command, entry 5 the
// librarian command; entry 6 is stored but read by nothing.
using ActionWordEntry = std::array<TemplateKeyword, 3>;
using ActionWords = std::array<ActionWordEntry, 6>;
ActionWords DefaultActionWords();

// The template's run-time state: the list and the settings read from the script.
struct TemplateState {
  TemplateList list;
  ActionWords action_words = DefaultActionWords();
  std::string response_marker = "@";
  std::string lib_response_ext = ".LNK";
  std::string status_banner;  // not reset by ReadTemplate
  std::string include_dir;    // not reset by ReadTemplate
};

// Where the template is read from: "template." + def_ext in the current directory
// when the local setup is in force, else in the shared directory.
std::string TemplatePath(const SetupRecord& setup, bool local_setup_active,
                         std::string_view veldo_dir);

// What applying one line asks of the caller.
struct TemplateLineEffect {
  bool recognised = false;  // a pattern was found and applied
  bool kept = false;        // a directive was appended to the list
  bool banner_changed = false;
  // How many times the setup is to be saved now (a *MACROn line: 1, "*MACRO ": 5);
  // each save is done with the beep held off.
  int setup_saves = 0;
};

// Recognises one line (as read, line end included) and applies it to the state and,
// for the *MACRO directives, to the setup record's template_sets.
TemplateLineEffect ParseTemplateLine(std::string_view line, TemplateState* state,
                                     SetupRecord* setup);

constexpr const char* kTemplateMissingMessage = "Can't find template file.  Using defaults.";

struct TemplateReadResult {
  // Read, or the file could not be opened: the status-line message to show
  // (kTemplateMissingMessage).
  Outcome outcome;
  int setup_saves = 0;  // total saves the *MACRO lines ask for, in file order
  bool redraw_bar = false;  // the help bar is to be redrawn (a file was read)
};

// Resets the per-read settings (response marker, library response extension, action
// words, response_prefix "@" and template_sets of the setup record), starts a new
// list and reads the file at `dos_path` line by line (pieces of at most 99
// characters). When the file cannot be opened the defaults stay and the caller loads
// the default script.
TemplateReadResult ReadTemplate(std::string_view dos_path, TemplateState* state,
                                SetupRecord* setup);

// Appends the built-in script to the list and sets the banner to "VELDO-FORGE".
void LoadDefaultTemplate(TemplateState* state);

// Discards every directive of the list.
void ClearTemplate(TemplateState* state);

}  // namespace veldo
