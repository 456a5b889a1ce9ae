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
#include "install/drive_dir_form.h"
#include "install/full_installation.h"
#include "install/install_paths.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/setup_screen.h"
#include "install/text_viewer.h"

namespace installer {
namespace {

bool FoundIn(const std::string& dir, const std::string& name) {
  return dos::Exists(InstallJoin(dir, name));
}

// The version window's line; refreshes the disk flags.
std::string VersionLine(InstallerSession& s) {
  s.disk1_present = FoundIn(s.source_dir, "SETUP.EXE");
  s.disk2_present = dos::Exists(ConfigsArchive(s.source_dir, s.archive_is_exe));
  std::string line = "Drive ";
  // The first character of the source directory is its drive letter.
  if (!s.source_dir.empty()) line += s.source_dir[0];
  // Both marks together mean a single disk, SETUP.EXE alone means two. From A:\INST with SETUP.EXE
  // but no CONFIGS archive the line is "Drive A:  Installing from two disks."; without SETUP.EXE
  // it stays "Drive A".
  if (s.disk1_present && s.disk2_present) {
    line += ":  Installing from a single disk.";
  } else if (s.disk1_present) {
    line += ":  Installing from two disks.";
  }
  return line;
}

void AskUnzipCommand(InstallerSession& s) {
  win::Window w = win::FramedWindow(
      s.kit, {{10, 23, 12, 57}, "[ What Is Your UnZIP Command? ]", win::TitlePosition::kRight},
      s.WindowColours());
  win::Form form(s.kit, s.Colour(kColField), s.Colour(kColActiveField));
  form.AddField({0, 13, &s.unzip_command, AnyPicture(8), 1, 1, false});
  form.Run();
  s.unzip_command = dos::Trim(s.unzip_command);
  if (s.unzip_command.empty()) s.unzip_command = "PKUNZIP";
}

}  // namespace

// Expects the arguments without the program's own name, which would otherwise be taken for the
// file to show. Of several plain words the last one counts.
InstallerArgs ParseInstallerArgs(const std::vector<std::string>& args) {
  InstallerArgs out;
  for (const std::string& arg : args) {
    if (!arg.empty() && (arg[0] == '-' || arg[0] == '/')) {
      // Just the first letter after the sign matters, so -m, /M and -mono all choose monochrome;
      // other switches are passed over.
      if (arg.size() > 1 && (arg[1] == 'm' || arg[1] == 'M')) out.monochrome = true;
    } else {
      out.file_to_show = arg;
    }
  }
  return out;
}

bool CheckArchives(InstallerSession& s) {
  bool ask_unzip = false;
  if (FoundIn(s.source_dir, "vfak.exe")) s.archive_is_exe = true;
  // Looked for second, so the .zip wins when both kinds are there. With neither, the session's
  // settings stay as they were and nothing is asked.
  if (FoundIn(s.source_dir, "vfak.zip")) {
    s.archive_is_exe = false;
    s.unzip_command = "PKUNZIP";
    ask_unzip = true;
  }
  return ask_unzip;
}

void RunInstallMenu(InstallerSession& s) {
  win::HelpSetup help;
  help.file = InstallJoin(s.source_dir, dos::WithExtension("setup", "hlp"));
  help.key = win::kF1;
  help.frame_attr = s.Colour(kColHelpBorder);
  help.text_attr = s.Colour(kColHelpText);
  help.bar_attr = s.Colour(kColHelpSelection);
  help.title = "[ VELDO-FORGE Help ]";
  help.title_position = win::TitlePosition::kRight;
  help.title_attr = s.Colour(kColHelpBorder);
  win::DefineHelp(s.kit, help);
  win::SetIdleHook(s.kit, [&s] { RestoreBarAfterMessage(s); });

  DrawDesktop(s);
  DrawKeyHelpBar(s);
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int mid = (cols - 1) / 2;
  win::Window version = win::FramedWindow(
      s.kit,
      {{rows - 7, mid - 30, rows - 3, mid + 30}, "[ Version 3.00 ]",
       win::TitlePosition::kRight},
      s.WindowColours());
  version.PrintCentred(0, VersionLine(s), s.Colour(kColCentred));

  win::Menu menu;
  const int top = (rows - 1) / 2 - 8;
  menu.window = {{top, mid - 30, top + 11, mid + 30}, win::kDoubleBorder, s.Colour(kColBorder),
                 s.Colour(kColMenuWindow)};
  menu.layout = win::MenuLayout::kVertical;
  menu.text_attr = s.Colour(kColText);
  menu.letter_attr = s.Colour(kColField);
  menu.bar_attr = s.Colour(kColMenuBar);
  menu.items = {
      win::MakeMenuHeading(0, 0, "            FULL INSTALLATION CHOICES:                 "),
      win::MakeMenuItem(1, 1, "Read Updated Information", 'R', 1, 2,
                        [&s] {
                          ViewTextFile(s, InstallJoin(s.source_dir, "README.VF"));
                          win::HighlightMenuItem(s.kit, 2);
                        }),
      win::MakeMenuItem(2, 1, "Full Installation", 'F', 2, 1, [&s] { FullInstallation(s); }),
      win::MakeMenuHeading(3, 0, "          PARTIAL INSTALLATION CHOICES:               "),
      win::MakeMenuItem(4, 1, "Build Initialization File: VELDO.INI", 'B', 3, 3,
                        [&s] { CreateSetupFile(s); }),
      win::MakeMenuItem(5, 1, "Add AUTOEXEC.BAT Commands", 'A', 4, 4,
                        [&s] { AutoexecMenuEntry(s); }),
      win::MakeMenuItem(6, 1, "Install Compiler Configuration", 'I', 5, 8,
                        [&s] { InstallCompilerConfiguration(s); }),
      win::MakeMenuItem(7, 1, "Sample Files Re-Install", 'S', 6, 5,
                        [&s] { SampleFilesReinstall(s); }),
      win::MakeMenuItem(8, 1, "Write Language and Macro Definitions", 'L', 7, 6,
                        [&s] { WriteDefinitionsAndMacros(s); }),
      win::MakeMenuItem(9, 1, "Quit", 'Q', 9, 9, [&s] { ExitInstaller(s); }),
  };
  win::RunMenu(s.kit, menu);
}

int InstallerMain(InstallerSession& s, const std::vector<std::string>& args) {
  // Checked before anything touches the screen, so that the message appears as ordinary output.
  if (dos::GetDosVersion().major < 3) {
    std::printf("\nVELDO-FORGE requires DOS 3.0 or higher.\n");
    return 1;
  }
  if (const veldo::Outcome drives = dos::InitDrives(); !drives) {
    std::fprintf(stderr, "%s\n", drives.message().c_str());
    return 2;
  }
  dos::PathParts own = dos::SplitPath(dos::ProgramPath());
  // Started as A:\INST\SETUP.EXE, for example, the source directory becomes A:\INST.
  s.source_dir = WithoutClosingBackslash(own.drive + own.dir);

  std::printf("\n        Checking Files...");
  // The line has no newline yet, so without the flush it could stay in the buffer while the
  // archives are looked for.
  std::fflush(stdout);
  const bool ask_unzip = CheckArchives(s);
  std::printf(".");
  const InstallerArgs parsed = ParseInstallerArgs(args);
  const bool monochrome = parsed.monochrome;
  const std::string& file_to_show = parsed.file_to_show;
  std::printf(".");
  std::fflush(stdout);

  // A screen that the caller has already started is kept, and the terminal options then do not
  // apply.
  if (!win::ScreenStarted(s.kit)) {
    win::TerminalOptions options;
    options.force_monochrome = monochrome;
    win::StartTerminalScreen(s.kit, options);
  }
  // The colour set has to be chosen before the first s.Colour call, which comes with SaveScreen
  // just below.
  s.colours = monochrome ? kInstallerMonochromeSet : kInstallerColourSet;
  // The hook reads s.dos_screen when it runs, not now, so it restores the picture saved by the
  // next statement.
  win::SetFatalHook(s.kit, [&s] { win::RestoreScreen(s.kit, s.dos_screen); });
  s.dos_screen = win::SaveScreen(s.kit, s.Colour(kColHelpText));

  if (!file_to_show.empty()) {
    DrawDesktop(s);
    DrawNoticeBar(s);
    ViewTextFile(s, file_to_show);
    // The code relies on ExitInstaller not coming back: neither here nor at the end of the
    // function does a return follow it.
    ExitInstaller(s);
  }
  RememberStartDirectory(s);
  s.installed_dir.clear();
  // The entry screens start out blank, and what is typed there lasts for the rest of the run.
  for (DefinitionBlock& block : s.definitions) block.fill("");
  s.sound_on = true;
  s.disk1_present = true;
  s.disk2_present = false;
  s.info_window_open = false;
  // The hot keys are set before the first question, so they are already in place for the unzip
  // command and the menu.
  win::SetHotKey(s.kit, win::kAltX, [&s] { ExitInstaller(s); });
  win::SetHotKey(s.kit, win::kAltC, [&s] { DrawNoticeBar(s); });
  win::SetHotKey(s.kit, win::kAltI, [&s] { ShowInformationWindow(s); });
  win::SetHotKey(s.kit, win::kAltH, [&s] { DrawKeyHelpBar(s); });
  if (ask_unzip) AskUnzipCommand(s);
  RunInstallMenu(s);
  ExitInstaller(s);
}

}  // namespace installer
