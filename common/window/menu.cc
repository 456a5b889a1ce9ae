#include "common/window/menu.h"

#include <map>
#include <optional>
#include <utility>

#include "common/window/help.h"
#include "common/window/internal.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/status.h"

namespace win {

namespace internal {

// One open menu. It lives on the stack of its RunLevel call, and MenuSystem::levels points to it
// for just that long.
struct MenuLevel {
  explicit MenuLevel(Kit& kit) : window(kit) {}
  Menu* menu = nullptr;
  Window window;
  int current = -1;
  // Widest description seen so far. It does not shrink, so blanking this width also covers a
  // longer text drawn earlier.
  int description_width = 0;
};

// One running menu system (RunMenu call).
struct MenuSystem {
  explicit MenuSystem(Kit& k) : kit(k) {}
  Kit& kit;
  Menu* root = nullptr;
  std::vector<MenuLevel*> levels;  // open menus, outermost first
  int selected_tag = 0;
  bool end_requested = false;
  Menu* hot_menu = nullptr;  // an outer menu's item chosen by hot key or click
  int hot_index = -1;
  int error = kOk;
  // Highlights asked for while their menu was closed; RunLevel takes and erases the entry when
  // that menu opens.
  std::map<const Menu*, int> pending_highlight;
};

}  // namespace internal

namespace {

using Level = internal::MenuLevel;
using System = internal::MenuSystem;

// How a level ended. kEsc closes that level alone, kEnd and kError close the whole system, kLeft
// and kRight ask the parent to move to a neighbour, and kHot closes levels until the one showing
// sys.hot_menu is reached.
enum class Outcome { kEsc, kEnd, kLeft, kRight, kHot, kError };

System* Innermost(Kit& kit) {
  auto& systems = kit.state().menus.systems;
  return systems.empty() ? nullptr : systems.back();
}

bool Selectable(const MenuItem& it) { return !it.disabled && !it.heading; }

// The menu holding the tag, searched through the submenus.
std::pair<Menu*, int> Locate(Menu* menu, int tag, int depth = 0) {
  // The depth limit ends the search even if submenus form a cycle. A menu's own items are compared
  // before its submenus, so a repeated tag is found in the outer menu first.
  if (!menu || depth > 16) return {nullptr, -1};
  for (size_t i = 0; i < menu->items.size(); ++i)
    if (menu->items[i].tag == tag) return {menu, static_cast<int>(i)};
  for (auto& it : menu->items) {
    auto found = Locate(it.submenu.get(), tag, depth + 1);
    if (found.first) return found;
  }
  return {nullptr, -1};
}

Level* OpenLevel(System& sys, const Menu* menu) {
  for (Level* l : sys.levels)
    if (l->menu == menu) return l;
  return nullptr;
}

int LetterPosition(const MenuItem& it) {
  if (!it.letter) return -1;
  // The exact case wins over the other one: in "Save As", 'A' marks position 5 and 'a' position 1,
  // while 'E' falls back to the 'e' at 3. With -1 no letter is marked, but typing it still chooses
  // the item.
  size_t p = it.text.find(it.letter);
  if (p == std::string::npos) {
    char u = AsciiUpper(it.letter);
    for (size_t i = 0; i < it.text.size(); ++i)
      if (AsciiUpper(it.text[i]) == u) return static_cast<int>(i);
    return -1;
  }
  return static_cast<int>(p);
}

void DrawItem(Level& l, int i) {
  const Menu& m = *l.menu;
  const MenuItem& it = m.items[static_cast<size_t>(i)];
  bool highlighted = i == l.current && Selectable(it);
  // Disabled outranks highlighted. The letter is painted over the text afterwards, and not on the
  // highlighted item, so the bar keeps one colour.
  std::uint8_t attr = it.disabled ? m.disabled_attr : highlighted ? m.bar_attr : m.text_attr;
  l.window.Print(it.row, it.col, it.text, attr);
  if (!highlighted && Selectable(it)) {
    int p = LetterPosition(it);
    if (p >= 0) l.window.PutChar(it.row, it.col + p, static_cast<std::uint8_t>(it.text[p]), m.letter_attr);
  }
}

void DrawAll(Level& l) {
  const Menu& m = *l.menu;
  for (size_t i = 0; i < m.items.size(); ++i) DrawItem(l, static_cast<int>(i));
  if (m.description_row >= 0) {
    for (const auto& it : m.items)
      l.description_width = std::max(l.description_width, static_cast<int>(it.description.size()));
    // Blanks first, or the tail of a longer description would stay behind a shorter one.
    l.window.Print(m.description_row, m.description_col, std::string(l.description_width, ' '),
                   m.description_attr);
    if (l.current >= 0 && l.current < static_cast<int>(m.items.size()))
      l.window.Print(m.description_row, m.description_col,
                     m.items[static_cast<size_t>(l.current)].description, m.description_attr);
  }
}

// The next item that can be chosen from `from` in direction dir (wrapping); -1: none.
int Step(const Menu& m, int from, int dir) {
  int n = static_cast<int>(m.items.size());
  if (n == 0) return -1;
  int i = from;
  for (int k = 0; k < n; ++k) {
    // % keeps the sign in C++, so n is added back: with n = 5, going left from 0 gives -1, then 4.
    // Starting at -1 or n lets a caller test the first or last item first. The n-th step from a
    // valid index is that index itself, so a lone selectable item is found again.
    i = ((i + dir) % n + n) % n;
    if (Selectable(m.items[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

void FixCurrent(Level& l) {
  const Menu& m = *l.menu;
  int n = static_cast<int>(m.items.size());
  if (l.current >= 0 && l.current < n && Selectable(m.items[static_cast<size_t>(l.current)])) return;
  // Starts one before the current item, so the search goes forward from its place: if 2 of 0..3
  // was disabled, 3 is tried next, then 0. With nothing selectable, current becomes -1.
  int start = (l.current >= 0 && l.current < n) ? l.current - 1 : -1;
  l.current = Step(m, start, +1);
}

int ItemAt(Level& l, int row, int col) {
  const Menu& m = *l.menu;
  for (size_t i = 0; i < m.items.size(); ++i) {
    const MenuItem& it = m.items[i];
    int r = l.window.ScreenRow(it.row), c = l.window.ScreenCol(it.col);
    if (row == r && col >= c && col < c + static_cast<int>(it.text.size()) &&
        col <= l.window.ScreenCol(l.window.cols() - 1))
      return static_cast<int>(i);
  }
  return -1;
}

int FindByLetter(const Menu& m, char c, bool* disabled_match) {
  char u = AsciiUpper(c);
  for (size_t i = 0; i < m.items.size(); ++i) {
    const MenuItem& it = m.items[i];
    if (!it.letter || AsciiUpper(it.letter) != u) continue;
    // A disabled match does not stop the search, as a later item with the same letter may be
    // selectable.
    if (Selectable(it)) return static_cast<int>(i);
    *disabled_match = true;
  }
  return -1;
}

int FindByHotKey(const Menu& m, KeyCode key) {
  for (size_t i = 0; i < m.items.size(); ++i)
    if (m.items[i].hotkey == key && Selectable(m.items[i])) return static_cast<int>(i);
  return -1;
}

// Declared ahead because Choose and RunLevel call each other.
Outcome RunLevel(System& sys, Menu& menu, bool has_parent, bool parent_horizontal);

// Chooses item i of the level; nullopt: the level goes on.
std::optional<Outcome> Choose(System& sys, Level& l, int i) {
  Menu& menu = *l.menu;
  // Each further round chooses another item of this same menu, after an arrow or hot key from the
  // submenu, without going back to the key wait.
  for (;;) {
    if (i < 0 || i >= static_cast<int>(menu.items.size())) return std::nullopt;
    if (!Selectable(menu.items[static_cast<size_t>(i)])) {
      RingBell(sys.kit);
      return std::nullopt;
    }
    l.current = i;
    DrawAll(l);
    const MenuItem& it = menu.items[static_cast<size_t>(i)];
    // Set before the action runs, so that SelectedTag answers for this item inside it.
    sys.selected_tag = it.tag;
    // The action may change the item list: keep what is needed.
    auto action = it.action;
    auto submenu = it.submenu;
    bool closes = it.closes;
    if (action) {
      action();
      // The action may have disabled or removed items, including the highlighted one.
      FixCurrent(l);
      DrawAll(l);
    }
    if (sys.end_requested || closes) return Outcome::kEnd;
    if (!submenu) return std::nullopt;
    Outcome r = RunLevel(sys, *submenu, true, menu.layout == MenuLayout::kHorizontal);
    switch (r) {
      case Outcome::kEsc:
        return std::nullopt;
      case Outcome::kEnd:
      case Outcome::kError:
        return r;
      case Outcome::kLeft:
      case Outcome::kRight: {
        // Moves along the bar as the closed submenu asked. If the neighbour has a submenu it is
        // chosen at once, its action included; otherwise just the highlight moves.
        int n = Step(menu, l.current, r == Outcome::kLeft ? -1 : +1);
        if (n < 0) return std::nullopt;
        l.current = n;
        DrawAll(l);
        if (!menu.items[static_cast<size_t>(n)].submenu) return std::nullopt;
        i = n;
        continue;
      }
      case Outcome::kHot:
        // Meant for a menu further out: this level closes as well and passes it on.
        if (sys.hot_menu != &menu) return r;
        i = sys.hot_index;
        sys.hot_menu = nullptr;
        continue;
    }
    return std::nullopt;
  }
}

Outcome RunLevel(System& sys, Menu& menu, bool has_parent, bool parent_horizontal) {
  Kit& kit = sys.kit;
  Level l(kit);
  l.menu = &menu;
  int st = l.window.Open(menu.window);
  if (st != kOk) {
    sys.error = st;
    return Outcome::kError;
  }
  if (!menu.title.empty()) l.window.Title(menu.title, menu.title_position, menu.title_attr);
  sys.levels.push_back(&l);
  // Takes the level off the list on every way out. Declared after l, it is destroyed before it, so
  // levels holds no pointer to a dead level.
  struct Pop {
    System& sys;
    ~Pop() { sys.levels.pop_back(); }
  } pop{sys};

  auto pending = sys.pending_highlight.find(&menu);
  // A highlight asked for beforehand beats first_tag and counts for one opening.
  if (pending != sys.pending_highlight.end()) {
    l.current = pending->second;
    sys.pending_highlight.erase(pending);
  } else if (menu.first_tag != 0) {
    for (size_t i = 0; i < menu.items.size(); ++i)
      if (menu.items[i].tag == menu.first_tag) l.current = static_cast<int>(i);
  }
  // Runs with the level already listed but not yet drawn, so it can change items or the highlight
  // by tag and the loop below draws the result.
  if (menu.on_open) {
    auto on_open = menu.on_open;
    on_open();
  }
  const bool horizontal = menu.layout == MenuLayout::kHorizontal;

  for (;;) {
    if (sys.end_requested) return Outcome::kEnd;
    FixCurrent(l);
    DrawAll(l);
    if (l.current >= 0) SetHelpCategory(kit, menu.items[static_cast<size_t>(l.current)].help);
    KeyCode key = GetKey(kit);
    std::optional<Outcome> o;

    // GetKey also gives Esc when the screen has ended, which closes the levels one after another.
    if (key == kEsc || key == kMouseRight) return Outcome::kEsc;
    int hot = FindByHotKey(menu, key);
    // Hot keys come before Enter, arrows and letters, so an item can claim one of those. The test
    // for 0 keeps a null key from matching an item whose hotkey is 0.
    if (key != 0 && hot >= 0) {
      o = Choose(sys, l, hot);
    } else if (key != 0 && [&] {
                 // This level is the last in the list, so the search starts one before it and goes
                 // outwards: with three levels open, index 1, then 0.
                 for (size_t k = sys.levels.size() - 1; k-- > 0;) {
                   int idx = FindByHotKey(*sys.levels[k]->menu, key);
                   if (idx >= 0) {
                     sys.hot_menu = sys.levels[k]->menu;
                     sys.hot_index = idx;
                     return true;
                   }
                 }
                 return false;
               }()) {
      return Outcome::kHot;
    } else if (key == kEnter) {
      o = Choose(sys, l, l.current);
    } else if (key == kMouseLeft) {
      int idx = ItemAt(l, MouseRow(kit), MouseCol(kit));
      if (idx >= 0) {
        o = Choose(sys, l, idx);
      } else {
        for (size_t k = sys.levels.size() - 1; k-- > 0;) {
          int j = ItemAt(*sys.levels[k], MouseRow(kit), MouseCol(kit));
          if (j >= 0) {
            sys.hot_menu = sys.levels[k]->menu;
            sys.hot_index = j;
            return Outcome::kHot;
          }
        }
      }
    } else if (key == kHome || key == kEnd) {
      int n = static_cast<int>(menu.items.size());
      int i = key == kHome ? Step(menu, -1, +1) : Step(menu, n, -1);
      if (i >= 0) l.current = i;
    } else if ((horizontal && (key == kLeft || key == kRight)) ||
               (!horizontal && (key == kUp || key == kDown))) {
      int dir = (key == kLeft || key == kUp) ? -1 : +1;
      int i = Step(menu, l.current, dir);
      if (i >= 0) l.current = i;
    } else if (!horizontal && (key == kLeft || key == kRight)) {
      // Under a bar, both arrows go to the parent. Under a vertical menu, Left closes this one and
      // Right does nothing.
      if (has_parent && parent_horizontal) return key == kLeft ? Outcome::kLeft : Outcome::kRight;
      if (has_parent && key == kLeft) return Outcome::kEsc;
    } else if (horizontal && key == kDown) {
      if (l.current >= 0 && menu.items[static_cast<size_t>(l.current)].submenu)
        o = Choose(sys, l, l.current);
    } else if (KeyChar(key) >= 0x20) {
      // Extended keys have 0 in the low byte and do not get here. A letter no item has is ignored;
      // one that belongs to a disabled item rings the bell.
      bool disabled_match = false;
      int i = FindByLetter(menu, static_cast<char>(KeyChar(key)), &disabled_match);
      if (i >= 0) {
        o = Choose(sys, l, i);
      } else if (disabled_match) {
        RingBell(kit);
      }
    }

    if (!o) continue;
    if (*o == Outcome::kHot && sys.hot_menu == &menu) {
      int i = sys.hot_index;
      sys.hot_menu = nullptr;
      o = Choose(sys, l, i);
      while (o && *o == Outcome::kHot && sys.hot_menu == &menu) {
        i = sys.hot_index;
        sys.hot_menu = nullptr;
        o = Choose(sys, l, i);
      }
      if (!o) continue;
    }
    return *o;
  }
}

}  // namespace

int RunMenu(Kit& kit, Menu& menu) {
  if (!ScreenStarted(kit)) {
    SetLastStatus(kit, kNoScreen);
    return kNoScreen;
  }
  System sys(kit);
  sys.root = &menu;
  auto& systems = kit.state().menus.systems;
  // An action may call RunMenu again; the newest system is then the one the tag functions see.
  systems.push_back(&sys);
  int saved_help = HelpCategory(kit);
  Outcome o = RunLevel(sys, menu, false, false);
  systems.pop_back();
  SetHelpCategory(kit, saved_help);
  // Esc and EndMenu both give kEscape; kOk means an item with `closes` ended the menu without
  // EndMenu being called.
  int st = kEscape;
  if (o == Outcome::kError) {
    st = sys.error;
  } else if (o == Outcome::kEnd && !sys.end_requested) {
    st = kOk;
  }
  SetLastStatus(kit, st);
  return st;
}

int SelectedTag(Kit& kit) {
  System* s = Innermost(kit);
  return s ? s->selected_tag : 0;
}

// The search starts at the root, so items of closed submenus are found too. The pointer goes into
// the menu's item list and is stale once that list grows or shrinks.
MenuItem* FindMenuItem(Kit& kit, int tag) {
  System* s = Innermost(kit);
  if (!s) return nullptr;
  auto [menu, index] = Locate(s->root, tag);
  return menu ? &menu->items[static_cast<size_t>(index)] : nullptr;
}

namespace {
bool Redraw(Kit& kit, int tag) {
  System* s = Innermost(kit);
  if (!s) return false;
  auto [menu, index] = Locate(s->root, tag);
  if (!menu) return false;
  // A closed menu needs no drawing, since it is drawn from its items when it opens; the answer is
  // still true.
  if (Level* l = OpenLevel(*s, menu)) {
    FixCurrent(*l);
    DrawAll(*l);
  }
  return true;
}
}  // namespace

bool DisableMenuItem(Kit& kit, int tag) {
  MenuItem* it = FindMenuItem(kit, tag);
  if (!it) return false;
  // Changed before Redraw, which then moves the highlight if it stood on this item.
  it->disabled = true;
  return Redraw(kit, tag);
}

bool EnableMenuItem(Kit& kit, int tag) {
  MenuItem* it = FindMenuItem(kit, tag);
  if (!it) return false;
  it->disabled = false;
  return Redraw(kit, tag);
}

bool RedrawMenuItem(Kit& kit, int tag) { return Redraw(kit, tag); }

bool SetMenuItemText(Kit& kit, int tag, std::string text) {
  MenuItem* it = FindMenuItem(kit, tag);
  if (!it) return false;
  it->text = std::move(text);
  return Redraw(kit, tag);
}

bool HighlightMenuItem(Kit& kit, int tag) {
  System* s = Innermost(kit);
  if (!s) return false;
  auto [menu, index] = Locate(s->root, tag);
  if (!menu) return false;
  if (Level* l = OpenLevel(*s, menu)) {
    l->current = index;
    // If the item cannot be selected, the highlight goes to the next one that can.
    FixCurrent(*l);
    DrawAll(*l);
  } else {
    s->pending_highlight[menu] = index;
  }
  return true;
}

void EndMenu(Kit& kit) {
  // Sets a flag and returns; the levels close when control comes back to them.
  if (System* s = Innermost(kit)) s->end_requested = true;
}

MenuItem MakeMenuItem(int row, int col, std::string text, char letter, int tag, int help,
                      std::function<void()> action) {
  MenuItem item;
  item.row = row;
  item.col = col;
  item.text = std::move(text);
  item.letter = letter;
  item.tag = tag;
  item.help = help;
  item.action = std::move(action);
  return item;
}

// The heading flag makes Selectable refuse it, so arrows and letters pass it by.
MenuItem MakeMenuHeading(int row, int col, std::string text) {
  MenuItem item;
  item.row = row;
  item.col = col;
  item.text = std::move(text);
  item.heading = true;
  return item;
}

}  // namespace win
