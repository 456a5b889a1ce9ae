#include "install/full_installation.h"

#include <string>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/window/form.h"
#include "common/window/keys.h"
#include "common/window/menu.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/status.h"
#include "common/window/window.h"
#include "install/autoexec_screen.h"
#include "install/brand_choice.h"
#include "install/brands.h"
#include "install/compiler_configuration.h"
#include "install/drive_dir_form.h"
#include "install/install_paths.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/first_setup_file.h"
#include "install/next_step.h"
#include "install/setup_screen.h"

namespace installer {
namespace {

// The form's buffers.
struct FullInstallAnswers {
  // The values set here are the answers the form offers at first.
  std::string new_installation = "Y";
  std::string drive = "C";
  std::string path = "\\VELDO";
  std::string create_path = "Y";
  std::string colour_screen = "Y";
  std::string add_to_autoexec = "Y";
  std::string autoexec_dir = "C:\\";
  // -1 is also what PickBrand returns for Esc; it has no extension, so it counts as no brand.
  int brand_choice = -1;
};

// Looks at the first character alone, in either case; an empty answer is a no.
bool IsYes(const std::string& answer) { return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y'); }

// The window and the two forms; false when the user left with Esc.
bool AskFullInstallation(InstallerSession& s, FullInstallAnswers* a) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int c = (cols - 1) / 2;
  win::Window w = win::FramedWindow(
      s.kit,
      {{3, 0, rows - 2, cols - 1}, "[ Full VELDO-FORGE Installation ]",
       win::TitlePosition::kRight},
      s.WindowColours());
  a->brand_choice = PickBrand(s);

  static const char* const kLines[14] = {
      "",
      "If you have already installed VELDO-FORGE and you want to keep your",
      "old Initialization File (VELDO.INI) and Language Definition Files  ",
      "(XXXXXXXX.VF) by VFE.EXE, VF.EXE, and VFH.EXE) choose NO.          ",
      "",
      "Choose YES if you don't care about saving your old settings,       ",
      "or if this is the FIRST time you are installing VELDO-FORGE.       ",
      "",
      "              Is this a new installation?",
      "           What drive do you want to use?",
      "            What path do you want to use?",
      "Create this path on your drive if needed?",
      "            Are you using a color system?",
      "Add VELDO-FORGE commands to AUTOEXEC.BAT?",
  };
  for (int i = 0; i < 14; ++i) w.Print(i, c - 35, kLines[i]);
  w.Print(9, c + 10, ":");
  {
    win::Form form(s.kit, s.Colour(kColField), s.Colour(kColActiveField));
    form.AddField({8, c + 9, &a->new_installation, "Y", 1, 11, true});
    form.AddField({9, c + 9, &a->drive, kDrivePicture, 2, 12, true});
    form.AddField({10, c + 9, &a->path, AnyPicture(29), 3, 13, false});
    form.AddField({11, c + 9, &a->create_path, "Y", 4, 14, true});
    form.AddField({12, c + 9, &a->colour_screen, "Y", 5, 15, true});
    form.AddField({13, c + 9, &a->add_to_autoexec, "Y", 6, 16, true});
    if (form.Run() != win::kOk) return false;
  }
  if (IsYes(a->add_to_autoexec)) {
    w.Print(14, c - 35, "           Exactly where is AUTOEXEC.BAT?");
    win::Form form(s.kit, s.Colour(kColField), s.Colour(kColActiveField));
    form.AddField({14, c + 9, &a->autoexec_dir, AnyPicture(23), 7, 17, false});
    if (form.Run() != win::kOk) return false;
  }
  return true;
}

// The end of a failed drive or directory change: the installer's screen comes back.
void DriveAndDirectoryFailed(InstallerSession& s) {
  win::RestoreScreen(s.kit, s.output_screen);
  ShowBarMessage(s, "Can't Go To Drive And Directory Specified.  Installation Terminated.");
}

void RunInstallation(InstallerSession& s, const FullInstallAnswers& a) {
  const char drive = a.drive.empty() ? 'C' : a.drive[0];
  const std::string path = CleanTypedDir(a.path);
  const std::string autoexec_dir = CleanTypedDir(a.autoexec_dir);
  s.installed_dir = DriveDirPath(drive, path);
  const std::string product_dir = ProductDirPath(drive, path);
  const bool new_installation = IsYes(a.new_installation);

  // Without its unpacking program nothing could be installed: nothing is written.
  std::string programs = UnpackCommand(s.archive_is_exe, s.unzip_command, InstallJoin(s.source_dir, "VFAK"));
  if (UnpackerMissing(programs)) {
    BeginDosOutput(s);
    ReportMissingUnpacker(s, programs);
    PrintPlain(s, "\nVFERR: Can't Install Program Files.\n");
    s.installation_failed = true;
    EndDosOutput(s, true);
    return;
  }

  if (IsYes(a.add_to_autoexec)) {
    int edited = 3;
    while ((edited = EditAutoexec(s, autoexec_dir, product_dir)) == 3) {
    }
    // The plain output screen would cover the reason at once.
    if (edited == 0) HoldBarMessage(s);
  }
  PrepareSetupRecord(a.colour_screen, &s.setup);
  BeginDosOutput(s);

  if (!dos::SelectDrive(drive) || dos::CurrentDrive() != drive) {
    DriveAndDirectoryFailed(s);
    return;
  }
  if (IsYes(a.create_path) && !dos::IsDirectory(s.installed_dir) &&
      dos::MakeDirectory(product_dir)) {
    PrintPlain(s, "\nNew Path Made.");
  }
  if (!dos::ChangeDirectory(s.installed_dir)) {
    DriveAndDirectoryFailed(s);
    return;
  }
  if (CheckDisk(s, 1) != 0) {
    Beep(s.kit);
    PrintPlain(s, "\nVFERR: Can't Install Program Files.\n");
    EndDosOutput(s, true);
    return;
  }
  if (new_installation) {
    WriteSetupFileShown(s, product_dir);
  } else {
    programs += " *.EXE";
  }
  if (RunShownCommand(s, programs) != 0) s.installation_failed = true;
  std::string support = UnpackCommand(s.archive_is_exe, s.unzip_command, InstallJoin(s.source_dir, "VFUTIL"));
  if (!new_installation) support += " SAMPLE*.*";
  if (RunShownCommand(s, support) != 0) s.installation_failed = true;

  if (CheckDisk(s, 2) != 0) {
    Beep(s.kit);
    PrintPlain(s, "\nVFERR: Can't Install Support Files.\n");
    EndDosOutput(s, true);
    return;
  }
  if (new_installation) {
    if (InstallBrandConfiguration(s, a.brand_choice, product_dir) == 1) {
      EndDosOutput(s, true);
    } else if (!WriteSetupFile(product_dir, s.setup)) {
      // The plain output screen is closed by now: the message goes to the bottom row.
      ShowBarMessage(s, "VF425: Can't make the initialization file.");
    }
  } else {
    EndDosOutput(s, true);
  }
  ReturnToStartDirectory(s);
  ShowNextStep(s, product_dir);
}

}  // namespace

// Disk 1 is recognised by SETUP.EXE, disk 2 by the CONFIGS archive. Where both are in the source
// directory, neither call prompts.
int CheckDisk(InstallerSession& s, int n) {
  for (;;) {
    // Both flags are read afresh on every pass, since the user may have changed the disk at the
    // prompt.
    s.disk1_present = dos::Exists(InstallJoin(s.source_dir, "SETUP.EXE"));
    s.disk2_present = dos::Exists(ConfigsArchive(s.source_dir, s.archive_is_exe));
    if ((n == 1 ? s.disk1_present : s.disk2_present)) return 0;
    Beep(s.kit);
    PrintPlain(s, PlainSeparator());
    // With neither mark found, the prompt asks for the product's disk without a number; otherwise
    // it names the one that is wanted.
    if (!s.disk1_present && !s.disk2_present) {
      PrintPlain(s, "Please Place Your VELDO-FORGE Disk in Your Drive And Press A Key.");
    } else {
      PrintPlain(s, n == 1 ? "Please Place Disk 1 in Your Drive And Press A Key."
                        : "Please Place Disk 2 in Your Drive And Press A Key.");
    }
    PrintPlain(s, PlainSeparator());
    win::KeyCode key = win::WaitKey(s.kit);
    RestoreBarAfterMessage(s);
    // Esc and the right mouse button give up; any other key looks for the disk again.
    if (key == win::kEsc || key == win::kMouseRight) return 1;
  }
}

void FullInstallation(InstallerSession& s) {
  FullInstallAnswers answers;
  if (AskFullInstallation(s, &answers)) RunInstallation(s, answers);
  // Puts the menu bar on "Quit", also when the user left the questions with Esc.
  win::HighlightMenuItem(s.kit, 9);
}

void SampleFilesReinstall(InstallerSession& s) {
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int c = (cols - 1) / 2;
  DriveDirQuestion q;
  q.bounds = {3, 0, rows - 2, cols - 1};
  q.title = "[ SAMPLE Program Files Installation ]";
  q.row = 5, q.label_col = c - 35, q.field_col = c - 2;
  q.drive_label = "         SAMPLE Files On Drive:";
  q.dir_label = "     SAMPLE Files In Directory:";
  DriveDirAnswers a;
  if (!AskDriveAndDirectory(s, q, &a)) return;
  const std::string& drive = a.drive;
  const std::string& dir = a.dir;
  // The target ends in a backslash so that the unpacking program takes it as the
  // directory to unpack into, also when it does not exist yet.
  const std::string target = DriveDirPath(drive.empty() ? 'C' : drive[0], CleanTypedDir(dir));
  std::string command = UnpackCommand(s.archive_is_exe, s.unzip_command, InstallJoin(s.source_dir, "vfutil")) +
                        " " + CommandWord(target) + " sample*.*";
  BeginDosOutput(s);
  // When the command failed, its message stays until a key is pressed.
  const bool failed = RunShownCommand(s, command) != 0;
  EndDosOutput(s, failed);
}

}  // namespace installer
