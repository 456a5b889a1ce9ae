/*
 * Takes the user from the drive menu through a drive's directory list to the file view, or
 * straight to the file view of the code directory, and then settles how the project gets its name.
 * Drive and directory lists come from cache files when these can be read; otherwise, and on
 * "Reread", a search with a progress window makes them and writes the cache again. The walk and
 * the file view work on the current drive and directory, so these must be set before each, and
 * PickFiles returns to the start directory afterwards.
 */
#include "generator/selection/pick_files.h"

#include <algorithm>
#include <memory>

#include "common/dos/drives.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/menu.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "generator/core/help_bar.h"
#include "generator/core/message_window.h"
#include "generator/core/start_directory.h"
#include "generator/definitions/picked_files.h"
#include "generator/project/source_marking.h"
#include "generator/selection/file_view.h"
#include "generator/selection/list_window.h"
#include "generator/selection_data/drive_cache.h"
#include "generator/selection_data/selection_state.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

constexpr int kProgressLastColumn = 33;
constexpr const char* kDirectoryNotFound = "Directory Not Found";
constexpr int kProgressWidth = 39;

// The centred window of the progress and warning texts: `rows` text rows, 39 columns.
win::WindowSpec CentredBox(const SetupRecord& r, int rows) {
  // The corners are inclusive and the border takes one line on each side: for 2 rows the box is 4
  // lines by 41 columns, which leaves 2 by 39 inside.
  win::WindowSpec spec = MessageWindowSpec(r, {0, 0, rows + 1, kProgressWidth + 1}, win::kSingleBorder);
  spec.centring = win::kCentreBoth;
  return spec;
}

std::vector<std::string> FindDrivesWithProgress(VfeSession& session) {
  win::Window box(session.kit);
  win::OpenRequired(box, CentredBox(session.setup.record, 2));
  box.Print(0, 5, "Finding Your Drives...");
  std::vector<std::string> drives = FindReadyDrives([&](int number) {
    box.PutChar(1, number, '.');
    win::FlushScreen(session.kit);
  });
  WriteDriveCache(DriveCachePath(session.app.veldo_dir), drives);  // skipped silently when it fails
  return drives;
}

void ShowFullWarning(VfeSession& session, char drive, const DirectoryList& list) {
  win::Window box(session.kit);
  win::OpenRequired(box, CentredBox(session.setup.record, 5));
  const std::uint8_t text = box.inside_attr();
  box.Printf(0, 1, text, "Drive %c: Has More Directories", drive);
  box.Print(1, 1, "Than VFE Can Read.  Last Found:");
  box.Printf(2, 3, text, "%s", list.entries.back().c_str());
  box.Printf(3, 1, text, "Dirs Read: %d; Total Dirs: %d", list.dir_count(), list.dirs_scanned);
  box.Print(4, 1, "See Manual For More Information.");
  box.BottomText(11, "[ Press Any Key ]", box.border_attr());
  win::WaitKey(session.kit);
}

// Walks the current drive with its progress window, then stores the result in the
// drive's cache.
DirectoryList ScanWithProgress(VfeSession& session, char drive) {
  const SetupState& setup = session.setup;
  DirectoryList list;
  {
    // The inner block ends the progress window's life before ShowFullWarning opens a box of its
    // own in the same place.
    win::Window box(session.kit);
    win::OpenRequired(box, CentredBox(setup.record, 2));
    box.Printf(0, 5, box.inside_attr(), "Reading Drive %c: Directories", drive);
    box.PutChar(1, 0, '.');
    int column = 0;
    list = ScanDrive([&](int scanned) {
      if (scanned == 1) return;  // the root: its point is there already
      // Directories 2 to 34 put their points in columns 1 to 33; the 35th makes column 34, so the
      // row is blanked and its point starts again at column 0.
      if (++column > kProgressLastColumn) {
        box.Print(1, 0, std::string(kProgressWidth, ' '));
        column = 0;
      }
      box.PutChar(1, column, '.');
      win::FlushScreen(session.kit);
    });
    // Done before the cache is written, so the file holds the shortened entries and a list read
    // back from it needs no second pass.
    if (setup.record.relative_paths) ApplyRelativePaths(list, setup.start_dir);
  }
  WriteDirectoryCache(DirectoryCachePath(session.app.veldo_dir, drive), list);
  if (list.dirs_full) ShowFullWarning(session, drive, list);
  return list;
}

enum class ListEnd { kReread, kLeft };

// Opens the file view for entry `index` of drive `drive`'s list, then comes back to
// the list.
void ViewDirectory(VfeSession& session, const DirectoryList& list, int index, char drive) {
  SelectionState& sel = session.selection;
  const std::string& entry = list.entries[static_cast<size_t>(index)];
  // A relative entry is meant from the start directory, so that directory has to be current before
  // ChangeDirectory gets the path.
  if (IsRelativeEntry(entry)) {
    ReturnToStartDirectory(session);
  } else {
    // The file view lists the current drive: the entry's drive (or, for the root "",
    // the list's) becomes current, also after a relative entry took the start drive's.
    dos::SelectDrive(entry.size() >= 2 && entry[1] == ':' ? entry[0] : drive);
  }
  sel.viewed = ListedDirectoryView(entry, index, session.setup.start_dir);
  sel.viewed_entry = entry;
  const std::string path = sel.viewed.dir;
  // "CURRENT" fails and the start directory stays. Any other directory that cannot be
  // entered (gone since the cache was written, or a path cut at 78 characters) would
  // show another directory's files under its name: it is said instead.
  if (!dos::ChangeDirectory(path) && path != kCurrentEntry) {
    ShowBarMessage(session, kDirectoryNotFound);
    return;
  }
  DrawSetupBar(session);
  ShowFileView(session);
}

ListEnd ShowDirectoryList(VfeSession& session, DirectoryList& list, int position, char drive) {
  win::Kit& kit = session.kit;
  SelectionState& sel = session.selection;
  // Index 0 is never a directory: choosing it means "Reread", which is why the list must hold at
  // least this one entry.
  list.entries[0] = std::string(kRereadEntry);
  const SetupRecord& r = session.setup.record;
  const win::Rect bounds = DirectoryListFrame(list, win::ScreenRows(kit), win::ScreenCols(kit));
  ListWindow view(kit);
  view.entries = &list.entries;
  view.text_attr = r.colour_menu_text;
  view.bar_attr = r.colour_menu_bar;
  view.title = "[ Directories ]";
  if (r.relative_paths) view.bottom_text = "[ Current: " + session.setup.start_dir + " ]";
  win::Frame list_frame{bounds};
  list_frame.border = win::kSingleBorder;
  if (win::OpenFramed(view.window, list_frame, MenuColours(r)) != win::kOk) {
    ShowBarMessage(session, "Can't Open The Window");
    sel.viewed.index = -1;
    return ListEnd::kLeft;
  }
  const int saved_help = win::HelpCategory(kit);
  win::SetHelpCategory(kit, kHelpDirectoryList);
  // Each drive position remembers its own last choice; MoveTo clamps it, since a new walk may have
  // left the list shorter.
  view.MoveTo(sel.last_dir_choice[static_cast<size_t>(position)]);
  const int n = view.count();
  ListEnd end = ListEnd::kLeft;
  for (bool done = false; !done;) {
    view.Draw();
    const win::KeyCode key = win::GetKey(kit);
    // Stays -1 unless Enter or a click on an entry sets it, so that both are acted on in one place
    // after the switch.
    int chosen = -1;
    switch (key) {
      case win::kEsc: case win::kMouseRight: done = true; break;
      case win::kEnter: chosen = view.current; break;
      case win::kUp: case win::kLeft: view.MoveTo(view.current - 1); break;
      case win::kDown: case win::kRight: view.MoveTo(view.current + 1); break;
      case win::kPgUp: view.MoveTo(view.current - view.rows()); break;
      case win::kPgDn: view.MoveTo(view.current + view.rows()); break;
      case win::kHome: view.MoveTo(0); break;
      case win::kEnd: view.MoveTo(n - 1); break;
      case win::kMouseLeft: {
        const int row = win::MouseRow(kit), col = win::MouseCol(kit);
        const win::Rect shown = view.window.bounds();
        const bool on_frame = shown.Contains(row, col);
        // EntryAt gives -1 on the border and on blank rows. A click on an entry opens it at once,
        // one on the top or bottom border line moves the bar by one, and any other does nothing.
        if (int i = view.EntryAt(row, col); i >= 0) {
          view.MoveTo(i);
          chosen = i;
        } else if (on_frame && row == shown.top) {
          view.MoveTo(view.current - 1);
        } else if (on_frame && row == shown.bottom) {
          view.MoveTo(view.current + 1);
        }
        break;
      }
      default: {
        const char typed = win::AsciiUpper(static_cast<char>(win::KeyChar(key)));
        // The cast keeps letters above 127 usable: as a signed char they would be negative and be
        // dropped here with the control keys.
        if (static_cast<unsigned char>(typed) <= ' ') break;
        // Starts after the bar and wraps round, so repeating a letter steps through its entries:
        // with 5 entries and the bar on 3 the order is 4, 0, 1, 2, 3.
        for (int k = 1; k <= n; ++k) {
          const int i = (view.current + k) % n;
          const std::string& e = list.entries[static_cast<size_t>(i)];
          if (!e.empty() && win::AsciiUpper(e[0]) == typed) {
            view.MoveTo(i);
            break;
          }
        }
        break;
      }
    }
    if (chosen == 0) {
      end = ListEnd::kReread;
      done = true;
    } else if (chosen > 0) {
      sel.last_dir_choice[static_cast<size_t>(position)] = chosen;
      ViewDirectory(session, list, chosen, drive);
    }
  }
  // Put back only here, because the early return above leaves before the category is changed.
  win::SetHelpCategory(kit, saved_help);
  sel.viewed.index = -1;
  return end;
}

// The drive menu; true when "Reread" ended it.
bool RunDriveMenu(VfeSession& session, const std::vector<std::string>& drives) {
  win::Kit& kit = session.kit;
  const SetupRecord& r = session.setup.record;
  SelectionState& sel = session.selection;
  constexpr int kRereadTag = 100;
  bool reread = false;
  win::Menu menu = PullDownMenu(r, {3, 29, static_cast<int>(drives.size()) + 5, 40});
  menu.title = "[ Drives ]";
  menu.title_attr = r.colour_menu_frame;
  const int count = static_cast<int>(drives.size());
  // The remembered choice may lie past the end when a new search found fewer drives. With no
  // drives at all the menu starts on "Reread".
  if (sel.drive_menu_choice < 1 || sel.drive_menu_choice > count) sel.drive_menu_choice = 1;
  menu.first_tag = count > 0 ? sel.drive_menu_choice : kRereadTag;

  menu.items.push_back(win::MakeMenuItem(0, 1, "Reread", 'R', kRereadTag, kHelpDriveMenu, [&reread, &kit] {
    reread = true;
    win::EndMenu(kit);
  }));
  for (int i = 0; i < count; ++i) {
    // The action below holds copies of the name and index, as both change with each turn of the
    // loop while the menu runs later.
    const std::string drive = drives[static_cast<size_t>(i)];
    menu.items.push_back(win::MakeMenuItem(i + 1, 1, drive, drive[0], i + 1, kHelpDriveMenu,
                                           [&session, i, drive] { ChooseDrive(session, i + 1, drive); }));
  }
  if (win::RunMenu(kit, menu) > win::kEscape) {
    win::FatalWindowError(kit, win::StatusText(win::LastStatus(kit)));
  }
  return reread;
}

}  // namespace

// The frame is 3 columns wider than the longest entry. On 80 columns an entry of 47 still fits
// from column 30 (30 to 79); from 48 on the frame is centred, so 60 gives 10 to 72; 78 would end
// at 81 and takes the full width instead. The bottom stays at least one line above the last screen
// line.
win::Rect DirectoryListFrame(const DirectoryList& list, int screen_rows, int screen_cols) {
  int longest = 0;
  for (const std::string& e : list.entries) longest = std::max(longest, static_cast<int>(e.size()));
  win::Rect f;
  f.top = 4;
  f.bottom = std::min(list.dir_count() + 5, screen_rows - 2);
  f.left = longest < 48 ? 30 : screen_cols / 2 - longest / 2;
  f.right = f.left + longest + 2;
  if (f.right > screen_cols - 1) {
    f.left = 0;
    f.right = screen_cols - 1;
  }
  return f;
}

void ChooseDrive(VfeSession& session, int position, const std::string& drive) {
  SelectionState& sel = session.selection;
  sel.drive_menu_choice = position;
  const char letter = drive.empty() ? 0 : drive[0];
  // Probed before it is selected, so a drive that is not ready leaves the current one as it was.
  if (dos::ProbeDrive(letter) != dos::DriveStatus::Ready) {
    ShowBarMessage(session, "Drive Not Ready");
    return;
  }
  dos::SelectDrive(letter);
  std::optional<DirectoryList> cached =
      ReadDirectoryCache(DirectoryCachePath(session.app.veldo_dir, letter));
  DirectoryList list = cached ? std::move(*cached) : ScanWithProgress(session, letter);
  while (ShowDirectoryList(session, list, position, letter) == ListEnd::kReread) {
    // A file view may have left another drive current, for instance the start drive after a
    // relative entry, and the walk reads whichever drive is current.
    dos::SelectDrive(letter);
    list = ScanWithProgress(session, letter);
  }
}

AfterPick PickFiles(VfeSession& session) {
  SetupRecord& r = session.setup.record;
  SelectionState& sel = session.selection;
  if (!r.all_dirs) {
    sel.viewed = CodeDirectoryView(r);
    const std::string code_dir = sel.viewed.dir;
    sel.viewed_entry = code_dir;
    if (code_dir.size() >= 2 && code_dir[1] == ':') dos::SelectDrive(code_dir[0]);
    // An empty code_dir counts as success whatever ChangeDirectory says: the file view then shows
    // the directory that is already current.
    if (dos::ChangeDirectory(code_dir) || code_dir.empty()) {
      DrawSetupBar(session);
      ShowFileView(session);
    } else {
      ShowBarMessage(session, kDirectoryNotFound);
    }
    sel.viewed.index = -1;
    ReturnToStartDirectory(session);
    return AfterPick::kDone;
  }
  // With no extension to select files by, all files are listed. This sets the flag in the
  // session's own record, so it outlasts this call.
  if (SlotText(r.source_ext_1).empty() && SlotText(r.extra_ext).empty() && SlotText(r.source_ext_2).empty()) {
    r.all_files = 1;
  }
  std::optional<std::vector<std::string>> cached =
      ReadDriveCache(DriveCachePath(session.app.veldo_dir));
  // Cached drives are not probed here; ChooseDrive does that when one is chosen.
  std::vector<std::string> drives = cached ? std::move(*cached) : FindDrivesWithProgress(session);
  while (RunDriveMenu(session, drives)) drives = FindDrivesWithProgress(session);
  ReturnToStartDirectory(session);
  // With nothing picked there is nothing to name, so neither naming screen is asked for.
  if (session.picked_files.Empty()) return AfterPick::kDone;
  ShowBarMessage(session, "Please pick your file names.");
  if (!r.name_from_code) return AfterPick::kChooseUniqueNames;
  ChooseMakeFileName(session);
  return AfterPick::kDone;
}

}  // namespace veldo
