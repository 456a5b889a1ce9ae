#include "install/install_menu.h"

#include <cstdio>
#include <cstdlib>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/dos/system.h"
#include "common/window/form.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/keys.h"
#include "common/window/menu.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/status.h"
#include "common/window/terminal_backend.h"
#include "common/window/window.h"
#include "install/autoexec_screen.h"
#include "install/brands.h"
#include "install/compiler_configuration.h"
#include "install/full_installation.h"
#include "install/install_paths.h"
#include "install/installer_screen.h"
#include "install/installer_state.h"
#include "install/setup_screen.h"
#include "install/text_viewer.h"

namespace installer {
namespace {

bool FoundIn(const std::string& dir, const std::string& name) {
  return dos::Exists(InstallJoin(dir, name));
}

// The version window's line; refreshes the disk flags.
std::string VersionLine() {
  InstallerState& s = Installer();
  s.disk1_present = FoundIn(s.source_dir, "SETUP.EXE");
  s.disk2_present = dos::Exists(ConfigsArchive(s.source_dir, s.archive_is_exe));
  std::string line = "Drive ";
  if (!s.source_dir.empty()) line += s.source_dir[0];
  if (s.disk1_present && s.disk2_present) {
    line += ":  Installing from a single disk.";
  } else if (s.disk1_present) {
    line += ":  Installing from two disks.";
  }
  return line;
}

void AskUnzipCommand() {
  InstallerState& s = Installer();
  win::Window w;
  win::OpenRequired(w, {10, 23, 12, 57, win::kDoubleBorder, Colour(kColBorder), Colour(kColText)});
  w.Title("[ What Is Your UnZIP Command? ]", win::TitlePosition::kRight, Colour(kColTitle));
  win::Form form(Colour(kColField), Colour(kColActiveField));
  form.AddField({0, 13, &s.unzip_command, AnyPicture(8), 1, 1, false});
  form.Run();
  s.unzip_command = dos::Trim(s.unzip_command);
  if (s.unzip_command.empty()) s.unzip_command = "PKUNZIP";
}

win::MenuItem Heading(int row, const char* text) {
  win::MenuItem item;
  item.row = row;
  item.text = text;
  item.heading = true;
  return item;
}

win::MenuItem Entry(int row, const char* text, char letter, int tag, int help,
                    std::function<void()> action) {
  win::MenuItem item;
  item.row = row;
  item.col = 1;
  item.text = text;
  item.letter = letter;
  item.tag = tag;
  item.help = help;
  item.action = std::move(action);
  return item;
}

}  // namespace

InstallerArgs ParseInstallerArgs(const std::vector<std::string>& args) {
  InstallerArgs out;
  for (const std::string& arg : args) {
    if (!arg.empty() && (arg[0] == '-' || arg[0] == '/')) {
      if (arg.size() > 1 && (arg[1] == 'm' || arg[1] == 'M')) out.monochrome = true;
    } else {
      out.file_to_show = arg;
    }
  }
  return out;
}

bool CheckArchives() {
  InstallerState& s = Installer();
  bool ask_unzip = false;
  if (FoundIn(s.source_dir, "vfak.exe")) s.archive_is_exe = true;
  if (FoundIn(s.source_dir, "vfak.zip")) {
    s.archive_is_exe = false;
    s.unzip_command = "PKUNZIP";
    ask_unzip = true;
  }
  return ask_unzip;
}

void RunInstallMenu() {
  InstallerState& s = Installer();
  win::HelpSetup help;
  help.file = InstallJoin(s.source_dir, dos::WithExtension("setup", "hlp"));
  help.key = win::kF1;
  help.frame_attr = Colour(kColHelpBorder);
  help.text_attr = Colour(kColHelpText);
  help.bar_attr = Colour(kColHelpSelection);
  help.title = "[ VELDO-FORGE Help ]";
  help.title_position = win::TitlePosition::kRight;
  help.title_attr = Colour(kColHelpBorder);
  win::DefineHelp(help);
  win::SetIdleHook(RestoreBarAfterMessage);

  DrawDesktop();
  DrawKeyHelpBar();
  const int rows = win::ScreenRows(), cols = win::ScreenCols();
  const int mid = (cols - 1) / 2;
  win::Window version;
  win::OpenRequired(version, {rows - 7, mid - 30, rows - 3, mid + 30, win::kDoubleBorder,
                              Colour(kColBorder), Colour(kColText)});
  version.Title("[ Version 3.00 ]", win::TitlePosition::kRight, Colour(kColTitle));
  version.PrintCentred(0, VersionLine(), Colour(kColCentred));

  win::Menu menu;
  const int top = (rows - 1) / 2 - 8;
  menu.window = {top, mid - 30, top + 11, mid + 30, win::kDoubleBorder, Colour(kColBorder),
                 Colour(kColMenuWindow)};
  menu.layout = win::MenuLayout::kVertical;
  menu.text_attr = Colour(kColText);
  menu.letter_attr = Colour(kColField);
  menu.bar_attr = Colour(kColMenuBar);
  menu.items = {
      Heading(0, "            FULL INSTALLATION CHOICES:                 "),
      Entry(1, "Read Updated Information", 'R', 1, 2,
            [] {
              ViewTextFile(InstallJoin(Installer().source_dir, "README.VF"));
              win::HighlightMenuItem(2);
            }),
      Entry(2, "Full Installation", 'F', 2, 1, FullInstallation),
      Heading(3, "          PARTIAL INSTALLATION CHOICES:               "),
      Entry(4, "Build Initialization File: VELDO.INI", 'B', 3, 3, CreateSetupFile),
      Entry(5, "Add AUTOEXEC.BAT Commands", 'A', 4, 4, AutoexecMenuEntry),
      Entry(6, "Install Compiler Configuration", 'I', 5, 8, InstallCompilerConfiguration),
      Entry(7, "Sample Files Re-Install", 'S', 6, 5, SampleFilesReinstall),
      Entry(8, "Write Language and Macro Definitions", 'L', 7, 6, WriteDefinitionsAndMacros),
      Entry(9, "Quit", 'Q', 9, 9, [] { ExitInstaller(); }),
  };
  win::RunMenu(menu);
}

int InstallerMain(const std::vector<std::string>& args) {
  if (dos::GetDosVersion().major < 3) {
    std::printf("\nVELDO-FORGE requires DOS 3.0 or higher.\n");
    return 1;
  }
  std::string error;
  if (!dos::InitDrives(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  InstallerState& s = Installer();
  dos::PathParts own = dos::SplitPath(dos::ProgramPath());
  s.source_dir = WithoutClosingBackslash(own.drive + own.dir);

  std::printf("\n        Checking Files...");
  std::fflush(stdout);
  const bool ask_unzip = CheckArchives();
  std::printf(".");
  const InstallerArgs parsed = ParseInstallerArgs(args);
  const bool monochrome = parsed.monochrome;
  const std::string& file_to_show = parsed.file_to_show;
  std::printf(".");
  std::fflush(stdout);

  if (!win::ScreenStarted()) {
    win::TerminalOptions options;
    options.force_monochrome = monochrome;
    win::StartTerminalScreen(options);
  }
  s.colours = monochrome ? kInstallerMonochromeSet : kInstallerColourSet;
  win::SetFatalHook([] { win::RestoreScreen(Installer().dos_screen); });
  s.dos_screen = win::SaveScreen(Colour(kColHelpText));

  if (!file_to_show.empty()) {
    DrawDesktop();
    DrawNoticeBar();
    ViewTextFile(file_to_show);
    ExitInstaller();
  }
  RememberStartDirectory();
  s.installed_dir.clear();
  for (DefinitionBlock& block : s.definitions) block.fill("");
  s.sound_on = true;
  s.disk1_present = true;
  s.disk2_present = false;
  s.info_window_open = false;
  win::SetHotKey(win::kAltX, [] { ExitInstaller(); });
  win::SetHotKey(win::kAltC, DrawNoticeBar);
  win::SetHotKey(win::kAltI, ShowInformationWindow);
  win::SetHotKey(win::kAltH, DrawKeyHelpBar);
  if (ask_unzip) AskUnzipCommand();
  RunInstallMenu();
  ExitInstaller();
}

}  // namespace installer
