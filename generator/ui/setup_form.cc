#include "generator/ui/setup_form.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/dos/paths.h"
#include "common/window/form.h"
#include "common/window/window.h"
#include "generator/core/exit_program.h"
#include "generator/core/setup_colours.h"
#include "generator/ui/setup_fields.h"

namespace veldo {

namespace {

constexpr const char* kSetupTitle = "[ Set Up VF Files ]";
constexpr const char* kAcceptLine = "[ <Ctrl> + <Enter> To Accept ]";

// A form window that cannot be opened ends the program with the window report.
bool OpenFormWindow(win::Window& w, const win::Frame& frame, const win::FrameColours& colours) {
  if (win::OpenFramed(w, frame, colours) == win::kOk) return true;
  FatalStartupError(w.kit(), 1);
  return false;
}

}  // namespace

void EditSetupForm(VfeSession& session) {
  win::Kit& kit = session.kit;
  SetupState& state = session.setup;
  SetupRecord& r = state.record;

  const std::span<const SetupField> fields = SetupFields();
  std::vector<std::string> texts;
  texts.reserve(fields.size());
  for (const SetupField& f : fields) texts.push_back(f.access.text(r));

  win::Window w(kit);
  win::Frame frame{{4, 8, 22, 70}, kSetupTitle};
  frame.border = win::kSingleBorder;
  frame.centring = win::kCentreHorizontal;
  if (!OpenFormWindow(w, frame, MenuColours(r))) return;

  win::Form form(kit, r.colour_menu_selection_letter, r.colour_menu_bar);
  for (size_t i = 0; i < fields.size(); ++i) {
    const SetupField& f = fields[i];
    w.Print(f.row, f.label_col, f.label, r.colour_menu_text);
    win::FormField field;
    field.row = f.row;
    field.col = f.field_col;
    field.buffer = &texts[i];
    field.picture = std::string(f.picture);
    field.tag = f.help;
    field.help = f.help;
    field.upper_case = f.upper_case;
    form.AddField(field);
  }
  w.Printf(5, 30, r.colour_menu_text, "Exts Read:  %s  %s  %s", SlotText(r.source_ext_1).c_str(),
           SlotText(r.source_ext_2).c_str(), SlotText(r.source_ext_3).c_str());
  w.PrintCentred(16, kAcceptLine, r.colour_message_text);

  if (form.Run(0) != win::kEscape) state.setup_changed = true;

  // Taken back in either case; after Esc the form has put every field back.
  for (size_t i = 0; i < fields.size(); ++i) fields[i].access.take_back(r, texts[i]);

  w.Close();
}

void EditLibraryList(VfeSession& session, int model) {
  if (model < 1 || model > kModelCount) return;
  win::Kit& kit = session.kit;
  SetupState& state = session.setup;
  SetupRecord& r = state.record;
  state.setup_changed = true;
  const int m = model - 1;

  std::array<std::string, kModelStrings> texts;
  for (int i = 0; i < kModelStrings; ++i) texts[i] = SlotText(r.model_libs[m][i]);

  std::string title = "[ Memory Model 1 ]";
  title[15] = static_cast<char>('0' + model);

  win::Window w(kit);
  win::Frame frame{{4, 8, 20, 70}, title};
  frame.border = win::kSingleBorder;
  frame.centring = win::kCentreBoth;
  if (!OpenFormWindow(w, frame, MenuColours(r))) return;

  win::Form form(kit, r.colour_menu_selection_letter, r.colour_menu_bar);
  const std::string picture(kModelStringWidth - 1, '*');
  w.Print(1, 8, "Model:", r.colour_menu_text);
  form.AddField(win::FormField{1, 15, &texts[0], picture, 0, 3510, true});
  for (int i = 1; i < kModelStrings; ++i) {
    w.Printf(i + 2, 2, r.colour_menu_text, "%2d.", i);
    form.AddField(win::FormField{i + 2, 6, &texts[i], picture, i, 3511, true});
  }
  form.Run(0);

  for (int i = 0; i < kModelStrings; ++i) SetSlot(r.model_libs[m][i], dos::Trim(texts[i]));
  w.Close();
}

}  // namespace veldo
