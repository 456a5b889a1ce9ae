#include "install/autoexec_screen.h"

#include <vector>

#include "common/dos/paths.h"
#include "common/window/form.h"
#include "common/window/help.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/status.h"
#include "common/window/window.h"
#include "install/autoexec_files.h"
#include "install/autoexec_rewrite.h"
#include "install/drive_dir_form.h"
#include "install/installer_screen.h"
#include "install/installer_session.h"
#include "install/text_viewer.h"

namespace installer {
namespace {

// The old file shown byte by byte in the window, scrolling as a console would.
class ScrollingText {
 public:
  // Starts with one empty line, since Put writes to lines_.back() and needs a line to be there.
  explicit ScrollingText(win::Window& w) : w_(w) { lines_.emplace_back(); }

  // Only collects text; nothing appears until Draw is called.
  void Put(char ch) {
    if (ch == '\n') {
      lines_.emplace_back();
    } else if (ch == '\r') {
      return;
    } else if (ch == '\t') {
      // Adds at least one blank, then fills up to the next multiple of 8 or the window's width: a
      // line of 2 characters grows to 8, one of 8 to 16.
      do lines_.back() += ' ';
      while (lines_.back().size() % 8 != 0 && static_cast<int>(lines_.back().size()) < w_.cols());
    } else {
      // A full line continues on a new one, so no stored line is wider than the window.
      if (static_cast<int>(lines_.back().size()) >= w_.cols()) lines_.emplace_back();
      lines_.back() += ch;
    }
    dirty_ = true;
  }

  void Draw() {
    if (!dirty_) return;
    dirty_ = false;
    w_.Clear();
    const int rows = w_.rows();
    const size_t first = lines_.size() > static_cast<size_t>(rows) ? lines_.size() - rows : 0;
    for (size_t i = first; i < lines_.size(); ++i) w_.Print(static_cast<int>(i - first), 0, lines_[i]);
  }

 private:
  win::Window& w_;
  std::vector<std::string> lines_;
  bool dirty_ = false;
};

// The showing pass: the file in the window, the PATH question after the line that
// holds the first "path", a pause after every page.
bool ShowOldFileAndAskPath(InstallerSession& s, win::Window& w, const std::string& text) {
  const std::optional<size_t> question_at = PathQuestionOffset(text);
  const int page = win::ScreenRows(s.kit) - 5;
  ScrollingText shown(w);
  // Stays false when the file gives no place for the question.
  bool change_path = false;
  int line_feeds = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    shown.Put(text[i]);
    // The offset lies just past a line feed, so i + 1 meets it when the whole line has been put.
    // The window is drawn first so that the user sees the line being asked about.
    if (question_at && i + 1 == *question_at) {
      shown.Draw();
      ShowBarMessage(s, " Change PATH Command? [Yes] ");
      change_path = AskYesDefault(s.kit);
    }
    // Only line feeds count towards a page: a screen of 25 rows pauses after every 20. When the
    // question falls on the same line feed, it comes before the pause.
    if (text[i] == '\n' && ++line_feeds == page) {
      shown.Draw();
      ShowBarMessage(s, " Please Press a Key...");
      win::WaitKey(s.kit);
      line_feeds = 0;
    }
  }
  shown.Draw();
  return change_path;
}

}  // namespace

int EditAutoexec(InstallerSession& s, const std::string& autoexec_dir,
                 const std::string& product_dir) {
  const AutoexecFiles files = AutoexecFilesIn(autoexec_dir);
  // The files are reached by their full names; the current directory is not changed.
  const veldo::Outcome backed_up = BackUpAutoexec(files);
  ReturnToStartDirectory(s);
  if (!backed_up) {
    ShowBarMessage(s, backed_up.message());
    return 0;
  }
  const veldo::Result<std::string> old_text = ReadPreviousAutoexec(files);
  if (!old_text) {
    ShowBarMessage(s, old_text.message());
    return 0;
  }

  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  win::Window w = win::FramedWindow(
      s.kit, {{3, 0, rows - 2, cols - 1}, "[ AUTOEXEC.BAT ]", win::TitlePosition::kRight},
      s.WindowColours());
  AutoexecAnswers answers;
  answers.change_path = ShowOldFileAndAskPath(s, w, *old_text);
  ShowBarMessage(s, " Add SET VELDOFILES Command? [Yes] ");
  answers.add_set = AskYesDefault(s.kit);

  const veldo::Outcome written =
      WriteNewAutoexec(files, RewriteAutoexec(*old_text, autoexec_dir, product_dir, answers));
  if (!written) {
    ShowBarMessage(s, written.message());
    return 0;
  }
  Beep(s.kit);
  ShowBarQuestion(s, "View New AUTOEXEC.BAT? [no]");
  if (!AskNoDefault(s.kit)) return 1;
  ViewTextFile(s, files.bat);
  ShowBarQuestion(s, "Keep Changes? [yes]");
  Beep(s.kit);
  if (AskYesDefault(s.kit)) return 1;
  if (const veldo::Outcome restored = RestorePreviousAutoexec(files); !restored) {
    ShowBarMessage(s, restored.message());
    return 0;
  }
  return 3;
}

void AutoexecMenuEntry(InstallerSession& s) {
  win::ShowHelp(s.kit, 4);
  std::string autoexec_dir;
  std::string product_dir = s.installed_dir;
  const int rows = win::ScreenRows(s.kit), cols = win::ScreenCols(s.kit);
  const int r = (rows - 1) / 2, c = (cols - 1) / 2;
  for (;;) {
    {
      win::FrameColours colours = s.WindowColours();
      colours.inside = s.Colour(kColHelpText);
      win::Window w = win::FramedWindow(s.kit, {{9, 2, 12, cols - 3}}, colours);
      w.PrintCentred(0, "Well, here's your last chance to change your mind!  Do you still");
      w.PrintCentred(1, "want INSTALL to add the commands to your AUTOEXEC.BAT file? [Y]");
      if (!AskYesDefault(s.kit)) return;
    }
    int status;
    {
      win::Window w = win::FramedWindow(s.kit, {{r - 3, c - 30, r + 1, c + 30}}, s.WindowColours());
      w.Print(0, 2, "Location of AUTOEXEC.BAT: ");
      w.Print(1, 2, " Location of VELDO-FORGE: ");
      win::Form form(s.kit, s.Colour(kColField), s.Colour(kColActiveField));
      form.AddField({0, 29, &autoexec_dir, AnyPicture(26), 1, 1, false});
      form.AddField({1, 29, &product_dir, AnyPicture(28), 2, 2, false});
      status = form.Run();
      autoexec_dir = dos::Trim(autoexec_dir);
      product_dir = dos::Trim(product_dir);
      s.installed_dir = product_dir;
    }
    if (status != win::kOk) return;
    if (EditAutoexec(s, autoexec_dir, product_dir) != 3) return;
  }
}

}  // namespace installer
