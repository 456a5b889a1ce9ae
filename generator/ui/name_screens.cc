/*
 * Lets the user settle the names of the generated files, through a two-item menu and a form of
 * seven fields. NameChoiceMenu leads either to ChooseMakeFileName or to ChooseUniqueNames. The
 * form edits the names held in the session directly, between PrepareUniqueNames, which must come
 * first, and AcceptUniqueNames, which reports whether the setup has to be marked changed.
 */
#include "generator/ui/name_screens.h"

#include <array>
#include <string>

#include "common/window/form.h"
#include "common/window/menu.h"
#include "common/window/window.h"
#include "generator/core/message_window.h"
#include "generator/make/output_names.h"
#include "generator/selection/file_view.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

constexpr const char* kUniqueTitle = "[ Choose Unique File Names ]";
constexpr const char* kUniqueBottom =
    "[ <Ctrl>+<Enter> To Accept.  Blanks Will Take Make File Name ]";
constexpr const char* kNamePicture = "*******************************";  // 31 characters

}  // namespace

void ChooseUniqueNames(VfeSession& session) {
  win::Kit& kit = session.kit;
  SetupState& setup = session.setup;
  NamesState& state = session.names;
  const SetupRecord& r = setup.record;
  PrepareUniqueNames(&state, r);

  OutputNames& n = state.names;
  struct Row {
    const char* label;
    // Points into session.names, so typing changes the stored names at once. There is no copy to
    // throw away if the user backs out.
    std::string* name;
  };
  const std::array<Row, 7> rows = {{
      {"       Make file name: ", &n.make_name},
      {" Executable file name: ", &n.exe_name},
      {"        Map file name: ", &n.map_name},
      {"        Def file name: ", &n.def_name},
      {"    Lib Res file name: ", &n.lib_response_name},
      {"    PC-Lint file name: ", &n.lint_name},
      {"     Clear+ file name: ", &n.clear_name},
  }};
  {
    win::Window window(kit);
    win::OpenFramedRequired(window, win::Frame{{5, 3, 16, 73}, kUniqueTitle}, MenuColours(r));
    const int frame_width = window.bounds().width();
    // Centres the text in the frame: its 62 characters in a width of 71 would start at column 4.
    const int bottom_col = (frame_width - static_cast<int>(std::string(kUniqueBottom).size())) / 2;
    window.BottomText(bottom_col, kUniqueBottom, r.colour_menu_frame);

    win::Form form(kit, r.colour_menu_selection_letter, r.colour_menu_bar);
    int row = 2;
    for (const Row& line : rows) {
      window.Print(row, 2, line.label, r.colour_menu_text);
      win::FormField field;
      field.row = row;
      field.col = 25;
      field.buffer = line.name;
      field.picture = kNamePicture;
      // Rows run from 2 to 8, which gives the fields tags 1 to 7 in table order.
      field.tag = row - 1;
      field.help = kHelpUniqueNameFields;
      form.AddField(field);
      ++row;
    }
    form.Run(0);
  }
  // However the form was left: trimmed, remembered and filled in.
  if (AcceptUniqueNames(&state, &setup.record)) setup.setup_changed = true;
}

void NameChoiceMenu(VfeSession& session) {
  win::Kit& kit = session.kit;
  win::Menu menu = PullDownMenu(session.setup.record, {8, 28, 11, 42}, kHelpDefaultNames);

  win::MenuItem default_names = win::MakeMenuItem(
      0, 0, "Default Names", 'D', kHelpDefaultNames, kHelpDefaultNames,
      [&session] { ChooseMakeFileName(session); });
  default_names.closes = true;
  menu.items.push_back(std::move(default_names));

  win::MenuItem unique_names = win::MakeMenuItem(
      1, 0, "Unique Names", 'U', kHelpUniqueNames, kHelpUniqueNames,
      [&session] { ChooseUniqueNames(session); });
  unique_names.closes = true;
  menu.items.push_back(std::move(unique_names));

  // Results up to and including kEscape are normal endings, so leaving without a choice is
  // accepted. Anything higher is a window error and goes to FatalWindowError.
  if (win::RunMenu(kit, menu) > win::kEscape) {
    win::FatalWindowError(kit, win::StatusText(win::LastStatus(kit)));
  }
}

}  // namespace veldo
