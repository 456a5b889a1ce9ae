/*
 * Shows one topic of a help text file in a scrolling window that runs its own key loop. DefineHelp
 * stores the setup and ties ShowHelp to the help key, while SetHelpCategory only records a number
 * for later. ShowHelp reads the file at each showing, FindHelpTopic picks out the topic's lines
 * and View displays them until closed. A missing definition, file or topic becomes message lines
 * in the same window.
 */
#include "common/window/help.h"

#include <algorithm>

#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "common/window/internal.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"

namespace win {

namespace {

using internal::HelpState;

HelpState& H(Kit& kit) { return kit.state().help; }

// "@N" at the start of a line, N decimal; -1 when the line is not a topic start.
int TopicNumber(std::string_view line) {
  if (line.empty() || line[0] != '@') return -1;
  size_t i = 1;
  long n = 0;
  bool digits = false;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    n = n * 10 + (line[i] - '0');
    if (n > 1000000000) return -1;
    digits = true;
    ++i;
  }
  // Text after the digits is ignored: "@12 Files" gives 12, while "@" alone or "@x" gives -1.
  return digits ? static_cast<int>(n) : -1;
}

void View(Kit& kit, const std::vector<std::string>& lines) {
  const HelpSetup& hs = H(kit).setup;
  int rows = ScreenRows(kit), cols = ScreenCols(kit);
  const bool standard = hs.bounds.bottom < 0;
  WindowSpec spec;
  spec.bounds = hs.bounds;
  if (standard) spec.bounds.bottom = rows - 4;
  spec.border = kDoubleBorder;
  spec.border_attr = hs.frame_attr;
  spec.inside_attr = hs.text_attr;
  if (standard && cols > 80) spec.centring = kCentreHorizontal;
  Window w(kit, spec);
  if (!w.is_open()) {  // a screen too small for the standard frame: use all of it
    spec = WindowSpec{ScreenRect(kit), kDoubleBorder, hs.frame_attr, hs.text_attr, 0};
    if (w.Open(spec) != kOk) return;
  }
  if (!hs.title.empty()) w.Title(hs.title, hs.title_position, hs.title_attr);
  bool saved_cursor = CursorVisible(kit);
  HideCursor(kit);
  // At least one line, so that paging always moves.
  int page = std::max(1, w.rows() - 1);  // the last inside row is the key line
  int total = static_cast<int>(lines.size());
  int first = 0;
  for (;;) {
    // The keys below may move first out of range; it is brought back here. With 30 lines and a
    // page of 16 the last start is 14, so End fills the page and shows 30/30.
    int last_first = std::max(0, total - page);
    first = std::clamp(first, 0, last_first);
    for (int r = 0; r < page; ++r) {
      w.ClearRow(r);
      if (first + r < total) w.Print(r, 1, lines[static_cast<size_t>(first + r)]);
    }
    std::string bar = " Esc: Close";
    if (total > page) bar += "  \x18\x19 PgUp PgDn: Scroll";
    w.ClearRow(page, hs.bar_attr);
    w.Print(page, 0, bar, hs.bar_attr);
    if (total > page) {
      std::string pos = std::to_string(std::min(first + page, total)) + "/" + std::to_string(total) + " ";
      w.Print(page, w.cols() - static_cast<int>(pos.size()), pos, hs.bar_attr);
    }
    KeyCode k = GetKey(kit);
    if (k == kEsc || k == kEnter || k == kMouseRight) break;
    if (k == kUp) --first;
    else if (k == kDown) ++first;
    else if (k == kPgUp) first -= page;
    else if (k == kPgDn) first += page;
    else if (k == kHome) first = 0;
    else if (k == kEnd) first = last_first;
  }
  if (saved_cursor) ShowCursor(kit);
}

}  // namespace

bool FindHelpTopic(const std::string& text, int category, std::vector<std::string>* lines) {
  lines->clear();
  bool in_topic = false, found = false;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    int n = TopicNumber(line);
    if (n >= 0) {
      // The next topic line ends the search, even one with the same number, so the first of two
      // equal topics is the one shown.
      if (in_topic) break;
      if (n == category) in_topic = found = true;
    } else if (in_topic) {
      std::string l(line);
      // A tab becomes a single blank, not a jump to a tab stop.
      for (char& c : l)
        if (c == '\t') c = ' ';
      lines->push_back(std::move(l));
    }
    if (end == text.size()) break;
    pos = end + 1;
  }
  while (!lines->empty() && lines->back().find_first_not_of(' ') == std::string::npos)
    lines->pop_back();
  // True for a topic without text as well, so an empty topic is not reported as missing.
  return found;
}

void DefineHelp(Kit& kit, const HelpSetup& setup) {
  HelpState& h = H(kit);
  h.setup = setup;
  h.defined = true;
  // The hook holds the kit by reference and looks up the category when the key is pressed, not
  // now.
  SetHelpKey(kit, setup.key, [&kit] { ShowHelp(kit); });
}

const HelpSetup& CurrentHelp(Kit& kit) { return H(kit).setup; }

void SetHelpCategory(Kit& kit, int category) { H(kit).category = category; }
int HelpCategory(Kit& kit) { return H(kit).category; }

void ShowHelp(Kit& kit) { ShowHelp(kit, H(kit).category); }

void ShowHelp(Kit& kit, int category) {
  HelpState& h = H(kit);
  // View waits for keys itself, so without the showing flag the help key would open help on top of
  // help.
  if (h.showing || !ScreenStarted(kit)) return;
  h.showing = true;
  std::vector<std::string> lines;
  std::string text;
  if (!h.defined || h.setup.file.empty()) {
    lines = {"No help file has been defined."};
  } else if (bool cut = false; !dos::ReadWholeFile(h.setup.file, dos::FileKind::Text, &text,
                                                    dos::read_cap::kHelpFile, &cut)) {
    lines = {"Help file not found:", h.setup.file};
  } else if (!FindHelpTopic(text, category, &lines)) {
    lines = {"No help for category " + std::to_string(category) + " in " + h.setup.file + "."};
  }
  View(kit, lines);
  h.showing = false;
}

}  // namespace win
