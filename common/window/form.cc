/*
 * Runs an entry form as one key loop over fixed-width working copies of the fields, one character
 * per picture position. Form holds the fields and callbacks; a run builds a FormRunner, which
 * fills the copies from the callers' buffers and writes the buffers only as it ends: touched
 * fields on accept, every original on Esc. Moving to another field and accepting both go through
 * Leave, which can hold the cursor where it is. The buffers must stay alive until the run returns.
 */
#include "common/window/form.h"

#include <algorithm>

#include "common/window/help.h"
#include "common/window/internal.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/status.h"

namespace win {

namespace {

// One entry per position: "*", "?", "Y", "#", or "<" + the characters of a set.
std::vector<std::string> SplitPicture(const std::string& picture) {
  // A closed set becomes one position that keeps its '<' as a marker: "#<AB>Y" gives "#", "<AB"
  // and "Y", three positions from six characters.
  std::vector<std::string> out;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == '<') {
      size_t close = picture.find('>', i + 1);
      if (close != std::string::npos) {
        out.push_back("<" + picture.substr(i + 1, close - i - 1));
        i = close;
        continue;
      }
    }
    out.push_back(std::string(1, picture[i]));
  }
  return out;
}

bool PositionAccepts(const std::string& pos, char c) {
  // The cast keeps bytes from 0x80 up, negative where char is signed, from being refused as
  // control characters.
  if (static_cast<unsigned char>(c) < 0x20) return false;
  // The search starts at 1 to pass over the marker, so '<' itself is accepted only when the set
  // lists it.
  if (pos[0] == '<') return pos.find(c, 1) != std::string::npos;
  switch (pos[0]) {
    case 'Y': return c == 'Y' || c == 'N';
    case '#': return c >= '0' && c <= '9';
    default: return true;
  }
}

std::string RightTrimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

bool Form::Accepts(const std::string& picture, int position, char c) {
  auto positions = SplitPicture(picture);
  if (position < 0 || position >= static_cast<int>(positions.size())) return false;
  const std::string& p = positions[static_cast<size_t>(position)];
  // Folding comes before the test because the test for Y knows only the capitals; FormRunner::Run
  // does the same for typed keys.
  if (p == "Y" && (c == 'y' || c == 'n')) c = AsciiUpper(c);
  return PositionAccepts(p, c);
}

int Form::PictureWidth(const std::string& picture) {
  return static_cast<int>(SplitPicture(picture).size());
}

int Form::AddField(const FormField& field) {
  Slot s;
  s.field = field;
  s.positions = SplitPicture(field.picture);
  fields_.push_back(std::move(s));
  return static_cast<int>(fields_.size()) - 1;
}

struct FormRunner {
  Form& form;
  Kit& kit;
  Rect area;  // the inside of the window the form is in, on the screen
  bool insert = false;
  KeyCode end_key = 0;

  int Width(const Form::Slot& s) const { return static_cast<int>(s.positions.size()); }

  void Draw(int index, bool active) {
    const Form::Slot& s = form.fields_[static_cast<size_t>(index)];
    std::string text = s.text;
    int width = Width(s);
    int col = s.field.col;
    if (s.field.row < 0 || s.field.row >= area.height() || col >= area.width()) return;
    // Cuts the field at the window's right edge: 20 positions from column 70 in an area 78 wide
    // show 8.
    int shown = std::min(width, area.width() - col);
    if (shown <= 0) return;
    PrintAt(kit, area.top + s.field.row, area.left + col, std::string_view(text).substr(0, shown),
            active ? form.active_attr_ : form.field_attr_);
  }

  void Changed(int index) {
    Form::Slot& s = form.fields_[static_cast<size_t>(index)];
    s.touched = true;
    if (form.on_change_) form.on_change_(index, RightTrimmed(s.text));
  }

  // Runs the leave check; false keeps the cursor in the field.
  bool Leave(int index) {
    if (!form.on_leave_) return true;
    Form::Slot& s = form.fields_[static_cast<size_t>(index)];
    std::string text = RightTrimmed(s.text);
    std::string before = text;
    bool ok = form.on_leave_(index, text);
    // A text changed by the callback is cut or padded back to the field's width, and marked
    // touched so that accepting writes it out. It does not go through Changed, so on_change_ is
    // not called for it.
    if (text != before) {
      text.resize(static_cast<size_t>(Width(s)), ' ');
      s.text = text;
      s.touched = true;
    }
    Draw(index, !ok);
    return ok;
  }

  int Run(int start) {
    auto& fields = form.fields_;
    std::vector<std::string> originals;
    for (auto& s : fields) {
      std::string src = s.field.buffer ? *s.field.buffer : std::string();
      // The original is kept whole before the working copy is cut to the width: a 10-character
      // buffer in a 6-wide field is edited as 6, yet stays 10 long if the field is never touched.
      s.original = src;
      s.touched = false;
      src.resize(static_cast<size_t>(Width(s)), ' ');
      s.text = src;
    }
    int n = static_cast<int>(fields.size());
    for (int i = 0; i < n; ++i) Draw(i, false);
    bool saved_visible = CursorVisible(kit);
    int saved_help = HelpCategory(kit);
    ShowCursor(kit);
    // Needs at least one field, since clamp must not get an upper bound below 0; Form::Run turns
    // an empty form away first.
    int cur = std::clamp(start, 0, n - 1);
    int pos = 0;
    int result = kOk;
    auto go = [&](int next) {
      if (!Leave(cur)) return;
      Draw(cur, false);
      // Adding n makes the step back from the first field wrap: with 5 fields, -1 gives (-1 + 5) %
      // 5 = 4.
      cur = ((next % n) + n) % n;
      pos = 0;
    };
    for (;;) {
      Form::Slot& s = fields[static_cast<size_t>(cur)];
      int width = Width(s);
      Draw(cur, true);
      // Set before the key wait, because the help key is served inside it and shows whatever
      // category is current.
      SetHelpCategory(kit, s.field.help);
      pos = std::clamp(pos, 0, std::max(width - 1, 0));
      SetCursor(kit, area.top + s.field.row, area.left + s.field.col + pos);
      KeyCode key = GetKey(kit);
      if (key == kEsc) {
        // Leaves without the leave check. Untouched buffers are written too, which also undoes
        // what a callback may have stored in them during the run.
        for (int i = 0; i < n; ++i) {
          Form::Slot& f = fields[static_cast<size_t>(i)];
          if (f.field.buffer) *f.field.buffer = f.original;
          std::string t = f.original;
          t.resize(static_cast<size_t>(Width(f)), ' ');
          f.text = t;
          Draw(i, false);
        }
        result = kEscape;
        end_key = key;
        break;
      }
      // Must come before the switch, where Enter on the last field would wrap to the first. Only
      // the current field's leave check runs here.
      if (key == kCtrlEnter || (key == kEnter && cur == n - 1)) {
        if (!Leave(cur)) continue;
        for (int i = 0; i < n; ++i) {
          Form::Slot& f = fields[static_cast<size_t>(i)];
          if (f.touched && f.field.buffer) *f.field.buffer = RightTrimmed(f.text);
          Draw(i, false);
        }
        result = kOk;
        end_key = key;
        break;
      }
      switch (key) {
        case kEnter: case kTab: case kDown: go(cur + 1); continue;
        case kShiftTab: case kUp: go(cur - 1); continue;
        case kLeft: if (pos > 0) --pos; continue;
        case kRight: if (pos < width - 1) ++pos; continue;
        case kHome: pos = 0; continue;
        case kEnd: {
          std::string t = RightTrimmed(s.text);
          // Goes just behind the last non-blank, but stays in the field: at width 5, "AB" gives 2
          // and a full "ABCDE" gives 4.
          pos = std::min(static_cast<int>(t.size()), width - 1);
          continue;
        }
        case kIns: insert = !insert; continue;
        case kBackspace:
          if (pos > 0) {
            --pos;
            // The blank added at the end keeps the text at its width: Backspace at position 2 of
            // "ABCD" gives "ACD " with the cursor at 1.
            s.text.erase(static_cast<size_t>(pos), 1);
            s.text.push_back(' ');
            Changed(cur);
          }
          continue;
        case kDel:
          s.text.erase(static_cast<size_t>(pos), 1);
          s.text.push_back(' ');
          Changed(cur);
          continue;
        case kCtrlY:
          s.text.assign(static_cast<size_t>(width), ' ');
          pos = 0;
          Changed(cur);
          continue;
        case kMouseLeft: {
          int r = MouseRow(kit) - area.top, c = MouseCol(kit) - area.left;
          for (int i = 0; i < n; ++i) {
            const Form::Slot& f = fields[static_cast<size_t>(i)];
            if (r == f.field.row && c >= f.field.col && c < f.field.col + Width(f)) {
              // A click in the current field only moves the cursor. For another field, a refused
              // Leave breaks out before cur and pos change.
              if (i != cur) {
                if (!Leave(cur)) break;
                Draw(cur, false);
                cur = i;
              }
              pos = c - f.field.col;
              break;
            }
          }
          continue;
        }
        default: break;
      }
      unsigned char ch = KeyChar(key);
      // A field of width 0 has no position to test, so typed characters must stop here before the
      // positions are indexed.
      if (ch < 0x20 || ch == 0x7F || width == 0) continue;
      char c = static_cast<char>(ch);
      if (s.field.upper_case) c = AsciiUpper(c);
      const std::string& p = s.positions[static_cast<size_t>(pos)];
      if (p == "Y" && (c == 'y' || c == 'n')) c = AsciiUpper(c);
      if (!PositionAccepts(p, c)) {
        RingBell(kit);
        continue;
      }
      if (insert) {
        // Inserting pushes the last character out of the field: X at position 1 of "ABCD" gives
        // "AXBC".
        s.text.insert(static_cast<size_t>(pos), 1, c);
        s.text.resize(static_cast<size_t>(width));
      } else {
        s.text[static_cast<size_t>(pos)] = c;
      }
      if (pos < width - 1) ++pos;
      Changed(cur);
    }
    if (!saved_visible) HideCursor(kit);
    SetHelpCategory(kit, saved_help);
    return result;
  }
};

int Form::Run(int start_field) {
  Kit& kit = *kit_;
  if (!ScreenStarted(kit)) {
    SetLastStatus(kit, kNoScreen);
    return kNoScreen;
  }
  if (fields_.empty()) {
    SetLastStatus(kit, kEmpty);
    return kEmpty;
  }
  // The area is taken once, so the whole run places its fields by the window that was active at
  // the start.
  FormRunner runner{*this, kit, internal::ActiveArea(kit)};
  int result = runner.Run(start_field);
  last_key_ = runner.end_key;
  SetLastStatus(kit, result);
  return result;
}

int Form::RunFromTag(int tag) {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].field.tag == tag) return Run(static_cast<int>(i));
  return Run(0);
}

}  // namespace win
