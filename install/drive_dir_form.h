// The installer's drive-and-directory form: a window the width of the screen (or a
// given frame) asking on which drive and in which directory a group of files is, with
// an optional yes/no question below. Four screens ask it, each with its own words.
#pragma once

#include <string>

#include "common/window/rect.h"

namespace installer {

struct InstallerSession;  // installer_session.h

struct DriveDirQuestion {
  // The window's outer frame on the screen and the title on the right of its border.
  win::Rect bounds{};
  std::string title;
  // Inside the window: the drive question's row (the directory's is the next one), the
  // column its labels start at, the column the answers start at.
  int row = 0;
  int label_col = 0;
  int field_col = 0;
  std::string drive_label;
  std::string dir_label;
  // A yes/no question on the row after the directory; an empty label asks none.
  std::string yes_no_label;
  int yes_no_help = 0;
};

// What the user typed, as typed; filled with the answers offered at first.
struct DriveDirAnswers {
  std::string drive = "C";
  std::string dir = "\\VELDO";
  std::string yes_no = "Y";
};

// Shows the form until it is accepted (true) or left with Esc (false); the window is
// closed on return in both cases.
bool AskDriveAndDirectory(InstallerSession& s, const DriveDirQuestion& q, DriveDirAnswers* a);

// The pictures of the installer's fields: a one-letter drive, and `width` characters
// of any kind.
inline constexpr const char* kDrivePicture = "<ABCDEFGHIJKLMNOPQRSTUVWXYZ>";
std::string AnyPicture(int width);

}  // namespace installer
