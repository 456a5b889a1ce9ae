#include "install/drive_dir_form.h"

#include "common/window/form.h"
#include "common/window/status.h"
#include "common/window/window.h"
#include "install/installer_session.h"

namespace installer {
namespace {

// Help categories of the form's fields.
constexpr int kDriveHelp = 12;
// The full installation's form uses the same two categories, 12 and 13, for its drive and path
// questions.
constexpr int kDirHelp = 13;

}  // namespace

std::string AnyPicture(int width) { return std::string(static_cast<size_t>(width), '*'); }

bool AskDriveAndDirectory(InstallerSession& s, const DriveDirQuestion& q, DriveDirAnswers* a) {
  win::Window w = win::FramedWindow(
      s.kit, {q.bounds, q.title, win::TitlePosition::kRight},
      s.WindowColours());
  const bool yes_no = !q.yes_no_label.empty();
  w.Print(q.row, q.label_col, q.drive_label);
  w.Print(q.row + 1, q.label_col, q.dir_label);
  if (yes_no) w.Print(q.row + 2, q.label_col, q.yes_no_label);
  // The drive field is one letter wide: the colon stands after it.
  w.Print(q.row, q.field_col + 1, ":");
  win::Form form(s.kit, s.Colour(kColField), s.Colour(kColActiveField));
  form.AddField({q.row, q.field_col, &a->drive, kDrivePicture, 1, kDriveHelp, true});
  form.AddField({q.row + 1, q.field_col, &a->dir, AnyPicture(29), 2, kDirHelp, false});
  if (yes_no) form.AddField({q.row + 2, q.field_col, &a->yes_no, "Y", 3, q.yes_no_help, true});
  return form.Run() == win::kOk;
}

}  // namespace installer
