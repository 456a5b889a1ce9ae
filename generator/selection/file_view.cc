/*
 * Shows lists of files in windows where keys and mouse clicks mark or unmark them, and lets the
 * user pick the path a make file name comes from. ShowFileView and ViewPickedFiles gather the
 * texts and hand them to MarkList, whose entries carry a leading "+ " or "- ". A mark changes that
 * character and updates session.picked_files in the same step, so Esc closes the window but undoes
 * nothing. Marking works against session.selection.viewed, which has to be set before a list
 * opens.
 */
#include "generator/selection/file_view.h"

#include <algorithm>

#include "common/dos/directory_search.h"
#include "common/window/help.h"
#include "common/window/keyboard.h"
#include "common/window/pick_list.h"
#include "common/window/screen.h"
#include "common/window/status.h"
#include "generator/core/help_bar.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/selection/list_window.h"
#include "generator/selection_data/file_lists.h"
#include "generator/selection_data/project_names.h"
#include "generator/selection_data/selection_state.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

// Measured on the whole entry, with the two characters of its mark included.
constexpr int kWidestEntry = 78;
// Long entries widen a window to the right up to this column; past it the window grows to the left
// instead.
constexpr int kRightmostEdge = 78;

// False when the file could not be added (the message has been shown).
bool Mark(VfeSession& session, std::string& entry) {
  entry[0] = '+';
  if (AddListedFile(session.picked_files, entry, session.selection.viewed) == AddResult::kNoMemory) {
    ShowBarMessage(session, kMemoryLimitMessage);
    return false;
  }
  return true;
}

// "*": every entry not marked yet is marked as "+" would mark it, in list order, so
// the files join the picked-file list in the order shown. The first file that cannot
// be added ends it.
void MarkAll(VfeSession& session, std::vector<std::string>& entries) {
  for (std::string& entry : entries) {
    if (entry[0] != '+' && !Mark(session, entry)) return;
  }
}

void Unmark(VfeSession& session, std::string& entry) {
  entry[0] = '-';
  RemoveListedFile(session.picked_files, entry, session.selection.viewed);
}

void Toggle(VfeSession& session, std::string& entry) {
  if (entry[0] == '+') {
    Unmark(session, entry);
  } else {
    Mark(session, entry);
  }
}

}  // namespace

void MarkList(VfeSession& session, win::Rect bounds, const std::vector<std::string>& texts,
              int mode, std::string_view title, int help) {
  win::Kit& kit = session.kit;
  const int height = bounds.height() - 2;
  if (height < 1 || texts.empty()) return;
  const int n = static_cast<int>(texts.size());
  // Fewer entries than rows shrink the window: with top 5 and three entries, bottom becomes 9,
  // which leaves rows 6 to 8 between the borders.
  if (n < height) bounds.bottom = bounds.top + n + 1;

  std::vector<std::string> entries;
  entries.reserve(texts.size());
  for (const std::string& text : texts) {
    // Mode 0 is for texts that come from the picked list itself, so they start marked without a
    // lookup.
    const bool picked = mode == 0 || IsPicked(session.picked_files, text, session.selection.viewed);
    entries.push_back(std::string(picked ? "+ " : "- ") + text);
  }
  for (const std::string& e : entries) {
    const int len = static_cast<int>(e.size());
    // A 60-character entry in a window whose left edge is 20 asks for a right edge of 82; the edge
    // stops at 78 and left moves to 16. The bounds carry over from entry to entry, so the widest
    // one decides.
    if (len > bounds.width() - 2) {
      bounds.right = bounds.left + len + 2;
      if (bounds.right > kRightmostEdge) {
        bounds.right = kRightmostEdge;
        bounds.left = kRightmostEdge - 2 - len;
      }
    }
    // An entry of 77 characters that pushes the window to the edge gives left = 78 - 2 - 77 = -1
    // and is refused too. One such entry turns the whole list away, before a window is open or a
    // mark has changed.
    if (len > kWidestEntry || bounds.left < 0) {
      ShowBarMessage(session, "Name Too Wide For Window.");
      return;
    }
  }

  const SetupRecord& r = session.setup.record;
  ListWindow list(kit);
  // The list holds a pointer to the vector, so a changed mark shows at the next Draw. The loop
  // moves by n, counted from the same texts, so the vector must keep its length while the window
  // is up.
  list.entries = &entries;
  list.text_attr = r.colour_menu_text;
  list.bar_attr = r.colour_menu_bar;
  list.title = std::string(title);
  list.always_arrows = true;
  win::Frame frame{bounds};
  frame.border = win::kSingleBorder;
  if (int st = win::OpenFramed(list.window, frame, MenuColours(r)); st != win::kOk) {
    ShowBarMessage(session, st == win::kInvalidBorder ? "Invalid Border Type." : "Invalid Coordinates.");
    return;
  }
  // Saved after the last early return, so the refusals above have nothing to restore; the loop has
  // one way out, through the two restores at the end.
  const int saved_help = win::HelpCategory(kit);
  win::SetHelpCategory(kit, help);
  const bool saved_cursor = win::CursorVisible(kit);
  win::HideCursor(kit);

  auto next = [&] { list.MoveTo(list.current + 1 < n ? list.current + 1 : 0); };
  auto previous = [&] { list.MoveTo(list.current > 0 ? list.current - 1 : n - 1); };
  auto page = [&](int delta) { list.MoveTo(list.current + delta * list.rows()); };
  for (bool done = false; !done;) {
    list.Draw();
    ShowPickedCount(session);
    const win::KeyCode key = win::GetKey(kit);
    std::string& entry = entries[static_cast<size_t>(list.current)];
    switch (key) {
      case win::kEsc: case win::kMouseRight: done = true; break;
      case win::kSpace: case win::kDown: case win::kRight: next(); break;
      case win::kBackspace: case win::kDel: case win::kUp: case win::kLeft: previous(); break;
      case win::kPgUp: page(-1); break;
      case win::kPgDn: page(1); break;
      case win::kHome: list.MoveTo(0); break;
      case win::kEnd: list.MoveTo(n - 1); break;
      case win::kMouseLeft: {
        const int row = win::MouseRow(kit), col = win::MouseCol(kit);
        // A click on an entry flips its mark and leaves the bar where it was.
        if (int i = list.EntryAt(row, col); i >= 0) {
          Toggle(session, entries[static_cast<size_t>(i)]);
        } else if (row == list.window.bounds().bottom) {
          // The bottom border works as four buttons. With nine inner columns, column 0 steps back,
          // 1 pages back, 7 pages forward and 8 steps on.
          const int first_col = list.window.ScreenCol(0);
          const int last_col = list.window.ScreenCol(list.window.cols() - 1);
          if (col == first_col) {
            previous();
          } else if (col == last_col) {
            next();
          } else if (col == first_col + 1) {
            page(-1);
          } else if (col == last_col - 1) {
            page(1);
          }
        }
        break;
      }
      default:
        if (win::KeyChar(key) == '+') {
          Mark(session, entry);
          next();
        } else if (win::KeyChar(key) == '-') {
          Unmark(session, entry);
          next();
        } else if (win::KeyChar(key) == '*') {
          MarkAll(session, entries);
        }
        break;
    }
  }
  if (saved_cursor) win::ShowCursor(kit);
  win::SetHelpCategory(kit, saved_help);
}

// The search pattern has no directory, so it lists the current one. That must be the directory
// session.selection.viewed describes, or the marks would be recorded for another place.
void ShowFileView(VfeSession& session) {
  const SetupRecord& r = session.setup.record;
  const bool all_files = r.all_files != 0;
  FileViewList list = BuildFileViewList(dos::FindFiles("*.*", 0), all_files, SlotText(r.source_ext_1),
                                        SlotText(r.source_ext_2), SlotText(r.source_ext_3));
  if (list.truncated) ShowBarMessage(session, "Only first 1000 files processed.");
  if (list.names.empty()) {
    ShowBarMessage(session, NoFilesMessage(all_files, session.selection.viewed_entry));
    return;
  }
  MarkList(session, {5, 55, win::ScreenRows(session.kit) - 2, 65}, list.names, 1, "[ Files ]",
           kHelpFileView);
}

// MarkList works on a copy of the paths, so a file unmarked here leaves the picked list at once
// but stays on screen with a "-" until the window closes.
void ViewPickedFiles(VfeSession& session) {
  const PickedFileList& picked = session.picked_files;
  if (picked.Empty()) {
    ShowBarMessage(session, "No Files Chosen.");
    return;
  }
  if (picked.Count() >= kMaxShownPicked) ShowBarMessage(session, OnlyFirstShownMessage(kMaxShownPicked));
  std::vector<std::string> paths = FirstPickedPaths(picked, kMaxShownPicked);
  MarkList(session, {3, 20, 23, 60}, paths, 0, "[ Files ]", kHelpPickedView);
}

void ChooseMakeFileName(VfeSession& session) {
  win::Kit& kit = session.kit;
  const PickedFileList& picked = session.picked_files;
  if (picked.Empty()) {
    ShowBarMessage(session, "No Files To Process.");
    return;
  }
  if (picked.Count() >= kMaxNameChoices) ShowBarMessage(session, OnlyFirstShownMessage(kMaxNameChoices));
  const std::vector<std::string> paths = FirstPickedPaths(picked, kMaxNameChoices);
  const SetupRecord& r = session.setup.record;
  win::PickListSpec spec;
  spec.bounds = {3, 20, 23, 60};
  spec.border = win::kSingleBorder;
  spec.border_attr = r.colour_menu_frame;
  spec.text_attr = r.colour_menu_text;
  spec.bar_attr = r.colour_menu_bar;
  spec.title = "[ Choose Make File Name ]";
  spec.help = kHelpNameChooser;
  // Paths wider than the window widen it as the mark list does; only a path that does
  // not fit the screen leaves the window system's refusal to report.
  size_t widest = 0;
  for (const std::string& p : paths) widest = std::max(widest, p.size());
  const int width = static_cast<int>(widest);
  win::Rect& bounds = spec.bounds;
  // No mark is added here, so the sum is one column tighter than in MarkList: a 60-character path
  // asks for a right edge of 20 + 60 + 1 = 81, which becomes 78 with left at 17.
  if (width > bounds.width() - 2) {
    bounds.right = bounds.left + width + 1;
    if (bounds.right > kRightmostEdge) {
      bounds.right = kRightmostEdge;
      bounds.left = std::max(0, kRightmostEdge - 1 - width);
    }
  }
  const int chosen = win::PickList(kit, paths, spec);
  if (chosen < 0) {
    // A negative choice is either Esc, which passes without a message, or a failure of the pick
    // list, whose status is shown. Both leave the project's names untouched.
    if (win::LastStatus(kit) != win::kEscape) ShowBarMessage(session, win::StatusText(win::LastStatus(kit)));
    return;
  }
  ChooseMakeFileNameFrom(session.names, paths[static_cast<size_t>(chosen)], r);
}

}  // namespace veldo
