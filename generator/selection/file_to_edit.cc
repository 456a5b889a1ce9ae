/*
 * Asks for one file name in a form and sorts the answer into the codes the caller acts on. The
 * text lives outside the window's block, since the form edits it through a pointer and it is
 * judged after the window is gone.
 */
#include "generator/selection/file_to_edit.h"

#include "common/dos/paths.h"
#include "common/window/form.h"
#include "common/window/status.h"
#include "common/window/window.h"
#include "generator/core/exit_program.h"
#include "generator/make/output_names.h"
#include "generator/selection_data/project_names.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {
constexpr size_t kFieldWidth = 35;
}  // namespace

int AskFileToEdit(VfeSession& session, std::string* typed) {
  win::Kit& kit = session.kit;
  NamesState& names = session.names;
  const SetupRecord& r = session.setup.record;
  std::string text;
  if (!names.names.make_name.empty()) {
    text = names.names.make_name + ".VFF";
  } else if (!names.make_file_path.empty()) {
    text = names.make_file_path.substr(0, kFieldWidth);
  }

  int status = win::kOk;
  {
    win::Window window(kit);
    win::Frame frame{{8, 20, 10, 60}, "[ File To Edit: ]"};
    frame.centring = win::kCentreBoth;
    if (win::OpenFramed(window, frame, MenuColours(r)) != win::kOk) FatalStartupError(kit, 1);
    win::Form form(kit, r.colour_menu_selection_letter, r.colour_menu_bar);
    win::FormField field;
    field.row = 0;
    field.col = 2;
    field.buffer = &text;
    field.picture = std::string(kFieldWidth, '*');
    field.help = kHelpFileToEdit;
    field.upper_case = true;
    form.AddField(field);
    status = form.Run(0);
  }
  // Esc returns before *typed is written, so the caller's string keeps its old value; a name left
  // empty does reach *typed.
  if (status != win::kOk) return kFileToEditCancelled;
  text = dos::Trim(text);
  if (typed) *typed = text;
  if (text.empty()) return kFileToEditCancelled;
  if (IsCurrentWord(text)) return kFileToEditCurrent;
  // CURRENT has returned above, so that word does not become the make file's name. The field
  // upper-cases its text, hence the comparison without case: "demo.vff" coming back as "DEMO.VFF"
  // is no change.
  if (!dos::EqualsNoCase(text, names.make_file_name)) SetMakeFileName(names, text);
  return kFileToEditName;
}

}  // namespace veldo
