#include "generator/ui/setup_form.h"

#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "common/dos/paths.h"
#include "common/window/form.h"
#include "common/window/window.h"
#include "generator/core/exit_program.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

constexpr const char* kSetupTitle = "[ Set Up VF Files ]";
constexpr const char* kAcceptLine = "[ <Ctrl> + <Enter> To Accept ]";

std::string FlagText(uint16_t flag) { return flag == 1 ? "Y" : "N"; }
uint16_t FlagValue(const std::string& text) { return !text.empty() && text[0] == 'Y' ? 1 : 0; }

std::string CompilerResText(uint16_t value) {
  return value >= 1 && value <= 3 ? std::string(1, static_cast<char>('0' + value)) : "N";
}
uint16_t CompilerResValue(const std::string& text) {
  if (!text.empty() && text[0] >= '1' && text[0] <= '3') return static_cast<uint16_t>(text[0] - '0');
  return 0;
}

// The decimal value of a text as the C library's atoi reads it (blanks, a sign, digits;
// 0 when there are no digits), kept inside the 16-bit field.
int16_t DecimalValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 100000) break;
  }
  if (negative) value = -value;
  if (value > INT16_MAX) value = INT16_MAX;
  if (value < INT16_MIN) value = INT16_MIN;
  return static_cast<int16_t>(value);
}

// A form window that cannot be opened ends the program with the window report.
bool OpenFormWindow(win::Window& w, const win::Frame& frame, const win::FrameColours& colours) {
  if (win::OpenFramed(w, frame, colours) == win::kOk) return true;
  FatalStartupError(w.kit(), 1);
  return false;
}

// One row of the setup form: label, field and where they go.
struct SetupField {
  int row;
  const char* label;
  int label_col;
  int field_col;
  std::string picture;
  std::string* buffer;
  int help;
  bool upper_case;
};

}  // namespace

void EditSetupForm(VfeSession& session) {
  win::Kit& kit = session.kit;
  SetupState& state = session.setup;
  SetupRecord& r = state.record;

  std::string text_editor = SlotText(r.text_editor);
  std::string obj_dir = SlotText(r.obj_dir);
  std::string exe_dir = SlotText(r.exe_dir);
  std::string code_dir = SlotText(r.code_dir);
  std::string def_ext = SlotText(r.def_ext);
  std::string use_def_files = SlotText(r.use_def_files);
  std::string all_dirs = FlagText(r.all_dirs);
  std::string all_files = FlagText(r.all_files);
  std::string backups = FlagText(r.backups);
  std::string asm_semicolon = FlagText(r.asm_semicolon);
  std::string sound = FlagText(r.sound);
  std::string lib_deps_obj = FlagText(r.lib_deps_obj);
  std::string relative_paths = FlagText(r.relative_paths);
  std::string name_from_code = FlagText(r.name_from_code);
  std::string compiler_res = CompilerResText(r.compiler_res);
  std::string multi_deps = FlagText(r.multi_deps);
  std::string max_include_lines = std::to_string(r.max_include_lines);
  std::string makefile_comments = FlagText(r.makefile_comments);
  std::string write_res_files = FlagText(r.write_res_files);

  const std::string path35(35, '*');
  const std::vector<SetupField> fields = {
      {1, "Text Editor:", 5, 20, path35, &text_editor, 331, true},
      {2, "Object Files:", 5, 20, path35, &obj_dir, 332, true},
      {3, "EXE Files:", 5, 20, path35, &exe_dir, 333, true},
      {5, "All Directories?:", 5, 25, "Y", &all_dirs, 334, true},
      {6, "All Files?:", 5, 25, "Y", &all_files, 335, true},
      {6, "Use Def Files?", 30, 50, "Y", &use_def_files, 3322, true},
      {7, "Code Directory:", 5, 20, std::string(15, '*'), &code_dir, 336, true},
      {9, "Backups?:", 5, 25, "Y", &backups, 3310, true},
      {9, "\";\" For Assembler?", 30, 50, "Y", &asm_semicolon, 3311, true},
      {10, "Sound:", 5, 25, "Y", &sound, 3312, true},
      {10, "Lib Deps=OBJ?", 30, 50, "Y", &lib_deps_obj, 3313, true},
      {11, "Relative Paths:", 5, 25, "Y", &relative_paths, 3314, true},
      {11, "Get Name from Code?", 30, 50, "Y", &name_from_code, 3316, true},
      {12, "VF File Extension:", 5, 25, "??", &def_ext, 3317, true},
      {12, "Compiler Res Files?", 30, 50, "<Nn123>", &compiler_res, 3318, true},
      {13, "Get Multi Deps?", 5, 25, "Y", &multi_deps, 3315, true},
      {13, "Max Line # Search?", 30, 50, "####", &max_include_lines, 3319, false},
      {14, "Make File Comments?", 5, 25, "Y", &makefile_comments, 3320, true},
      {14, "Write Res Files?", 30, 50, "Y", &write_res_files, 3321, true},
  };

  win::Window w(kit);
  win::Frame frame{{4, 8, 22, 70}, kSetupTitle};
  frame.border = win::kSingleBorder;
  frame.centring = win::kCentreHorizontal;
  if (!OpenFormWindow(w, frame, MenuColours(r))) return;

  win::Form form(kit, r.colour_menu_selection_letter, r.colour_menu_bar);
  for (const SetupField& f : fields) {
    w.Print(f.row, f.label_col, f.label, r.colour_menu_text);
    win::FormField field;
    field.row = f.row;
    field.col = f.field_col;
    field.buffer = f.buffer;
    field.picture = f.picture;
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
  SetSlot(r.text_editor, dos::Trim(text_editor));
  SetSlot(r.obj_dir, dos::Trim(obj_dir));
  SetSlot(r.exe_dir, dos::Trim(exe_dir));
  SetSlot(r.code_dir, dos::Trim(code_dir));
  std::string ext = dos::Trim(def_ext);
  SetSlot(r.def_ext, ext.empty() ? "VF" : ext);
  SetSlot(r.use_def_files, dos::Trim(use_def_files));
  r.max_include_lines = DecimalValue(max_include_lines);
  r.multi_deps = FlagValue(dos::ToUpper(multi_deps));
  r.name_from_code = FlagValue(name_from_code);
  r.all_dirs = FlagValue(all_dirs);
  r.makefile_comments = FlagValue(makefile_comments);
  r.write_res_files = FlagValue(write_res_files);
  r.all_files = FlagValue(all_files);
  r.relative_paths = FlagValue(relative_paths);
  r.backups = FlagValue(backups);
  r.asm_semicolon = FlagValue(asm_semicolon);
  r.sound = FlagValue(sound);
  r.lib_deps_obj = FlagValue(lib_deps_obj);
  r.compiler_res = CompilerResValue(compiler_res);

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
