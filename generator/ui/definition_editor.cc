/*
 * Runs the two editors of a tool slot: EditMacros changes the project's macro table in memory and
 * saves after each accepted edit, while EditDefinitionFile loads the slot's definition file, runs
 * one form over it and writes it back. Both refuse an invalid slot before using it as an index,
 * and both find the definition file through CurrentPlace. Their form fields point straight at the
 * strings being edited, so those strings must stay where they are while a form runs.
 */
#include "generator/ui/definition_editor.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/definition_file.h"
#include "common/tool_slots.h"
#include "common/window/form.h"
#include "common/window/pick_list.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "generator/core/help_bar.h"
#include "generator/core/setup_file.h"
#include "generator/definitions/definition_path.h"
#include "generator/definitions/macro_table.h"
#include "generator/definitions/project_macros.h"
#include "generator/definitions/tool_help.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

constexpr const char* kMacroTitles[] = {
    "[ Language Compiler #1 Macros: ]", "[ Language Compiler #2 Macros: ]",
    "[ Language Compiler #3 Macros: ]", "[ Linker Macros: ]", "[ Lib Macros: ]"};
static_assert(std::size(kMacroTitles) == kToolSlotCount, "a macro editor title for every tool slot");

constexpr const char* kSaveHint = "To Save Changes Press <Ctrl> <Enter>";
constexpr const char* kLoseHint = "To loose changes press <Esc>. F1=Help";
constexpr const char* kLostCount = "VF126: Lost count of compiler files.  Press any key";
constexpr const char* kCantSave = "Can't save file.  Press any key.";

constexpr int kMacroFieldWidth = 27;
constexpr int kDefinitionFieldWidth = 25;
constexpr int kHelpFieldWidth = 37;
constexpr int kDefinitionHelpCategory = 42;

// The place is worked out anew on each call, so an editor follows the setup that is active when it
// opens.
DefinitionPlace CurrentPlace(const VfeSession& session) {
  return PlaceOf(session.setup.record, session.setup.local_setup_active, session.app.veldo_dir);
}

void LostCount(VfeSession& session) {
  ShowBarMessage(session, kLostCount);
  win::WaitKey(session.kit);
}

// The bottom-line report of a missing definition file.
void ReportMissingFile(VfeSession& session, const std::string& path) {
  win::Kit& kit = session.kit;
  Beep(session);
  int row = win::ScreenRows(kit) - 1;
  uint8_t attr = session.setup.record.colour_message_bar;
  win::FillRect(kit, win::ScreenRect(kit).Row(row), ' ', attr);
  win::PrintAt(kit, row, 4, "VFE125: Can't find                                Press any key", attr);
  // The path goes into the gap left in the message: "VFE125: Can't find" fills columns 4 to 21, so
  // column 23 leaves one blank before the path.
  win::PrintAt(kit, row, 23, path, attr);
  win::WaitKey(kit);
}

// Rows and columns here must match the fields in EditMacroFields, which lie over these values:
// macro i is on row i + 1, its value from column 12.
void ShowMacros(win::Window& w, const MacroTable& macros, int slot) {
  w.Clear();
  for (int i = 0; i < kMacroFieldCount; ++i) {
    w.Print(i + 1, 0, MacroEditorLabel(i));
    w.Print(i + 1, 12, macros.Get(slot, i));
  }
}

// The form over the slot's eleven macro buffers; true when accepted.
bool EditMacroFields(VfeSession& session, win::Window& w, int slot) {
  const SetupRecord& rec = session.setup.record;
  w.Print(17, 2, kSaveHint, rec.colour_message_text);
  w.Print(18, 2, kLoseHint, rec.colour_message_text);
  win::Form form(session.kit, rec.colour_menu_selection_letter, rec.colour_menu_bar);
  // Each '*' stands for one character position, so the field covers columns 12 to 38, the last one
  // inside the frame.
  const std::string picture(kMacroFieldWidth, '*');
  for (int i = 0; i < kMacroFieldCount; ++i) {
    win::FormField f;
    f.row = i + 1;
    f.col = 12;
    // The field edits the session's own table, so after an accepted form SaveProjectMacros finds
    // the new values there without any copying.
    f.buffer = session.macros.Buffer(slot, i);
    f.picture = picture;
    f.tag = i;
    f.help = 0;
    form.AddField(f);
  }
  return form.Run(0) == win::kOk;
}

std::string DefinitionTitle(int slot) {
  std::string left = "[    " + PaddedToolSlotTitle(slot) + " Commands And Info    ]";
  // Character 196 is the horizontal line of the DOS box-drawing set, so the frame seems to run on
  // between the two bracketed titles.
  const char line = static_cast<char>(196);
  return std::string(1, line) + left + line + "[      Language Help Messages       ]" + line;
}

}  // namespace

// Keeps two windows open, the tool's help on the right and its macros on the left, and loops over
// the command list until Quit or a negative choice. The definition file is needed only for the
// help text at this point, but without it the editor does not open at all.
void EditMacros(VfeSession& session, int slot) {
  if (!IsValidToolSlot(slot)) {
    LostCount(session);
    return;
  }
  win::Kit& kit = session.kit;
  const SetupRecord& rec = session.setup.record;
  win::Window help = win::FramedWindow(
      kit, win::Frame{{3, 41, 23, 79}, "[ " + std::string(ToolSlotMenuLabel(slot)) + " Help ]"},
      HelpColours(rec));

  const DefinitionPlace place = CurrentPlace(session);
  const std::string path = DefinitionFilePath(ToolSlotBaseName(slot), place);
  std::optional<std::string> text = ReadDefinitionHelpText(path);
  if (!text) {
    ReportMissingFile(session, path);
    help.Close();
    // The report was painted over the bottom line, so the setup bar has to be drawn again.
    DrawSetupBar(session);
    return;
  }
  // The rows the window's inside holds; a wider row would lose its last characters.
  std::vector<std::string> rows = WrapToolHelp(*text, help.cols(), help.rows());
  for (size_t r = 0; r < rows.size(); ++r) help.Print(static_cast<int>(r), 0, rows[r]);

  win::Window macros =
      win::FramedWindow(kit, win::Frame{{3, 0, 23, 40}, kMacroTitles[slot]}, MenuColours(rec));

  const std::vector<std::string> commands = {"Edit", "Reset", "Quit"};
  int choice = 0;
  for (;;) {
    // Redrawing on every round shows values changed by a reset and clears away the two key hints
    // that EditMacroFields printed.
    ShowMacros(macros, session.macros, slot);
    win::PickListSpec list;
    list.bounds = {18, 5, 20, 35};
    list.border = win::kNoBorder;
    list.border_attr = session.setup.record.colour_menu_frame;
    list.text_attr = session.setup.record.colour_menu_text;
    list.bar_attr = session.setup.record.colour_menu_bar;
    // Starting from the last choice keeps the bar on the command just used.
    list.start = choice;
    choice = win::PickList(kit, commands, list);
    // The numbers are indexes into commands: 0 is Edit, 2 is Quit, and 1 falls through to the
    // reset below.
    if (choice < 0 || choice == 2) break;
    if (choice == 0) {
      if (EditMacroFields(session, macros, slot)) {
        SaveMacrosResult saved = SaveProjectMacros(&session.macros, &session.setup.record, place);
        // The setup file is written only when saving the macros asks for it through save_setup.
        if (saved.save_setup) SaveSetup(session);
      }
    } else {
      ResetResult reset = ResetLanguageMacros(slot, &session.macros, &session.setup.record, place);
      // Without a definition file the reset has no saved result worth acting on, so
      // definition_found is tested first.
      if (reset.definition_found && reset.saved.save_setup) SaveSetup(session);
    }
  }
  macros.Close();
  help.Close();
}

// Both halves of the definition are edited in one form: the command lines on the left and the help
// messages on the right. A file that cannot be read ends the call quietly, before any window
// opens.
void EditDefinitionFile(VfeSession& session, int slot) {
  if (!IsValidToolSlot(slot)) {
    LostCount(session);
    return;
  }
  win::Kit& kit = session.kit;
  const std::string path = DefinitionFilePath(ToolSlotBaseName(slot), CurrentPlace(session));
  // Every line is read whole, so lines the form does not show (or that are longer
  // than its fields) are written back as they were.
  std::optional<DefinitionFile> file = ReadDefinitionFile(path, 0, 0);
  if (!file) return;
  // The list is padded but never shortened, so extra help lines survive the rewrite. This must
  // happen before the fields take the addresses of its strings, since a later resize could move
  // them.
  if (file->help.size() < static_cast<size_t>(kDefinitionHelpLines))
    file->help.resize(kDefinitionHelpLines);

  const SetupRecord& rec = session.setup.record;
  win::Window w = win::FramedWindow(
      kit, win::Frame{{3, 0, 23, 79}, DefinitionTitle(slot), win::TitlePosition::kLeft},
      MessageColours(rec));
  for (int i = 0; i < kDefinitionLineCount; ++i) w.Print(i, 1, DefinitionEditorLabel(i));
  w.Print(15, 2, kSaveHint);
  w.Print(16, 2, kLoseHint);

  win::Form form(kit, rec.colour_menu_selection_letter, rec.colour_menu_bar);
  for (int i = 0; i < kDefinitionLineCount; ++i) {
    win::FormField f;
    f.row = i;
    f.col = 13;
    f.buffer = &file->lines[i];
    // Command fields cover columns 13 to 37 and help fields 40 to 76, so the two halves do not
    // overlap.
    f.picture = std::string(kDefinitionFieldWidth, '*');
    f.tag = i;
    f.help = kDefinitionHelpCategory;
    form.AddField(f);
  }
  for (int i = 0; i < kDefinitionHelpLines; ++i) {
    win::FormField f;
    f.row = i;
    f.col = 40;
    f.buffer = &file->help[i];
    f.picture = std::string(kHelpFieldWidth, '*');
    // Help tags carry on after the command tags, so each field of the form has its own number.
    f.tag = kDefinitionLineCount + i;
    f.help = kDefinitionHelpCategory;
    form.AddField(f);
  }
  form.Run(0);
  w.Close();

  // Accepted or not, the file is written back (trimmed).
  if (!WriteDefinitionFile(path, *file)) {
    // The window is already closed here, so the failure is reported on the message bar and waits
    // for a key.
    ShowBarMessage(session, kCantSave);
    win::WaitKey(kit);
  }
}

}  // namespace veldo
