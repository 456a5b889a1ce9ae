#include "install/compiler_configuration.h"

#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/tool_slots.h"
#include "common/window/form.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/status.h"
#include "common/window/window.h"
#include "install/brand_choice.h"
#include "install/brands.h"
#include "install/definition_writer.h"
#include "install/drive_dir_form.h"
#include "install/install_paths.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/setup_screen.h"

namespace installer {
namespace {

// Help categories of the entry screen: one per definition line, one per help line.
constexpr int kDefinitionHelpBase = 601;
// Follows on from the definition lines: the eleven of them use 601 to 611, so the nineteen help
// lines use 612 to 630.
constexpr int kHelpLineHelpBase = 612;

// `width` is the length of the answer's picture, `line` the index in the DefinitionBlock where the
// answer is kept.
struct EntryRow {
  const char* label;
  int width;
  int line;
};
// The labels are padded to 12 characters: printed from column 1 they end in column 12, just before
// the answers in column 13.
constexpr EntryRow kEntryRows[11] = {
    {"  Comp Comd:", 6, 0},   {"   Targ Ext:", 3, 1},   {"    Dep Ext:", 3, 2},
    {"Comp no Lnk:", 25, 3},  {"Mem Model 1:", 25, 4},  {"Mem Model 2:", 25, 5},
    {"Mem Model 3:", 25, 6},  {"NoDebug Cmd:", 25, 7},  {"  Debug Cmd:", 25, 8},
    {"Misc Flags1:", 25, 9},  {"Misc Flags2:", 25, 10},
};

// Character 196 is the single horizontal line of the DOS line-drawing set, so the gaps around the
// two bracketed headings look like border.
std::string SlotHeading(int slot) {
  const std::string line(1, static_cast<char>(196));
  return line + "[    " + veldo::PaddedToolSlotTitle(slot) + " Commands And Info    ]" + line +
         "[      Language Help Messages       ]" + line;
}

// Waits for a key so that the message can be read before the caller goes on, for instance to the
// next slot's entry screen.
void CantSave(InstallerSession& s, const std::string& path) {
  ShowBarMessage(s, "Can't save " + path + ".  Press any key.");
  win::WaitKey(s.kit);
}

}  // namespace

// The result also says who ends the plain output phase: after 1 it is still open and the caller
// must end it, after 0 it has been ended here.
int InstallBrandConfiguration(InstallerSession& s, int brand, const std::string& target) {
  const std::string archive = ConfigsArchive(s.source_dir, s.archive_is_exe);
  // Both "None" (0) and Esc in the pick list (-1) have an empty extension, so they take the same
  // path as a missing archive.
  if (!dos::Exists(archive) || BrandExtension(brand).empty()) {
    Beep(s.kit);
    PrintPlain(s, "\nVFERR: Can't Install Compiler Files. Set them up now? [yes]\n");
    bool yes = AskYesDefault(s.kit);
    // The question is asked in plain output, but the definition screens are windows, so the phase
    // has to end before they open.
    EndDosOutput(s, false);
    if (yes) WriteDefinitionsAndMacros(s);
    return 0;
  }
  for (const std::string& command :
       BrandCommands(brand, s.archive_is_exe, s.unzip_command, s.source_dir, target)) {
    RunShownCommand(s, command);
  }
  return 1;
}

void InstallCompilerConfiguration(InstallerSession& s) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int c = (cols - 1) / 2;
  DriveDirQuestion q;
  q.bounds = {3, 0, rows - 2, cols - 1};
  q.title = "[ Sample Configuration Files Installation ]";
  q.row = 5, q.label_col = c - 36, q.field_col = c - 1;
  q.drive_label = "    Configuration Files On Drive:";
  q.dir_label = "Configuration Files In Directory:";
  DriveDirAnswers a;
  if (!AskDriveAndDirectory(s, q, &a)) return;
  const std::string& drive = a.drive;
  const std::string typed = dos::Trim(a.dir);
  const int brand = PickBrand(s);
  BeginDosOutput(s);
  const std::string target = DriveDirPath(drive.empty() ? 'C' : drive[0], typed);
  if (InstallBrandConfiguration(s, brand, target) == 1) {
    EndDosOutput(s, true);
    ReturnToStartDirectory(s);
  }
}

void WriteDefinitionsAndMacros(InstallerSession& s) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int r = (rows - 1) / 2, c = (cols - 1) / 2;
  win::Window w = win::FramedWindow(
      s.kit,
      {{r - 9, c - 37, r + 11, c + 37}, "[ Build Language Definitions Files and Macros ]",
       win::TitlePosition::kRight},
      s.WindowColours());
  static const char* const kFirstPage[] = {
      "VELDO-FORGE keeps the setup of your compilers, linker and librarian",
      "in three kinds of files with the extension .VF:",
      "",  // row 3: the highlighted line
      "",
      "  The Language Definition Files (LANG1.VF, LANG2.VF, LANG3.VF,",
      "  LINKER.VF and LIB.VF) hold the permanent information about your",
      "  compilers, your linker and your librarian.",
      "",
      "  LASTMACS.VF holds the language and macro information of the",
      "  project you are working on.",
      "",
      "  TEMPLATE.VF is the script that tells VELDO-FORGE how to build",
      "  your make files and response files.",
      "",
      "Set these files up before you use VELDO-FORGE for the first time.",
  };
  for (int i = 0; i < 15; ++i) w.Print(1 + i, 1, kFirstPage[i]);
  w.Print(3, 6, "==PLEASE get your compiler, linker and librarian manuals now==",
          s.Colour(kColCentred));
  w.Print(17, 33, "Build them now?  [yes]");
  if (!AskYesDefault(s.kit)) return;

  w.Clear();
  static const char* const kSecondPage[] = {
      "You will now fill in five screens: one each for up to three",
      "compilers or assemblers (Language 1, 2 and 3), one for the linker",
      "and one for the librarian.",
      "",
      "Press Esc to skip a screen, for example the Language 2 and",
      "Language 3 screens when you use only one compiler.",
      "Press F1 on any entry to see what it is for.",
      "",
      "Important Note:  this overwrites the files with the extension .VF",
      "in the directory you choose.  If you keep old configuration files",
      "there, back them up before you go on.",
  };
  for (int i = 0; i < 11; ++i) w.Print(1 + i, 1, kSecondPage[i]);
  w.Print(15, 39, "Continue? [yes]");
  if (!AskYesDefault(s.kit)) return;

  for (int slot = 0; slot < veldo::kToolSlotCount; ++slot) EditAndWriteDefinition(s, slot);
  WriteLastmacs(s);
  ShowBarMessage(s, "Language Definitions and Macro Files Written!");
}

void EditAndWriteDefinition(InstallerSession& s, int slot) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  win::Window w = win::FramedWindow(
      s.kit,
      {{3, 0, rows - 2, cols - 1}, "[ Write Macros For Your Compiler ]",
       win::TitlePosition::kRight},
      s.WindowColours());
  if (s.installed_dir.empty() && !LocateProductDir(s, &s.installed_dir)) return;

  const std::string path = DefinitionPathIn(s.installed_dir, slot);
  w.DrawBorder();
  w.Title(SlotHeading(slot), win::TitlePosition::kLeft, s.Colour(kColTitle));
  DefinitionBlock& block = s.definitions[slot];
  win::Form form(s.kit, s.Colour(kColField), s.Colour(kColActiveField));
  for (int row = 0; row < 11; ++row) {
    const EntryRow& e = kEntryRows[row];
    w.Print(row, 1, e.label);
    form.AddField({row, 13, &block[e.line], AnyPicture(e.width), row + 1, kDefinitionHelpBase + row, false});
  }
  for (int i = 0; i < 19; ++i) {
    form.AddField({i, 40, &block[kBlockHelpFirst + i], AnyPicture(36), 12 + i, kHelpLineHelpBase + i, false});
  }
  w.Print(15, 2, "To Save Changes Press <Ctrl> <Enter>");
  w.Print(16, 2, "To loose changes press <Esc>. F1=Help");
  if (form.Run() != win::kOk) {
    w.Close();
    ShowBarMessage(s, " Not Saved!");
    return;
  }
  w.Close();
  if (!WriteDefinitionBlock(path, &block)) {
    CantSave(s, path);
    return;
  }
  ShowBarMessage(s, path + " Saved!");
}

void WriteLastmacs(InstallerSession& s) {
  if (s.installed_dir.empty() && !LocateProductDir(s, &s.installed_dir)) return;
  const std::string path = LastmacsPathIn(s.installed_dir);
  // This also changes the session: the definition lines are trimmed, and the setup record takes
  // its three source extensions from the dependency extensions of slots 0 to 2.
  if (!WriteLastmacsFile(path, &s.definitions, &s.setup)) {
    CantSave(s, path);
    return;
  }
  ShowBarMessage(s, path + " Saved!");
}

}  // namespace installer
