// Entry forms: fields in the active (top) window of the form's kit, edited in turn.
//
// A picture gives one position per character: "*" or "?" any character, "Y" a yes/no
// character (y and n are taken as Y and N), "#" a digit, "<...>" one character of the
// listed set ("<Nn123>"); any other picture character takes any character. The field
// is as wide as its picture. An upper-case field turns typed letters a..z to upper case
// before the position's test.
//
// Keys: Enter, Tab and Down go to the next field, Shift+Tab and Up to the previous one
// (both wrap); Enter on the last field accepts the form and Ctrl+Enter accepts it from
// any field; Esc leaves it and puts every field back as it was when the form began.
// In a field: typing overwrites (Ins switches to inserting and back), Left, Right,
// Home and End move, Backspace deletes to the left, Del at the cursor, Ctrl+Y empties
// the field. The cursor starts at the field's first position. F1 (the help key) shows
// the help category of the field; hot keys work as in every key wait. A left click on
// a field moves there.
//
// On return each buffer holds its field's text without trailing blanks; a field that
// was not touched keeps its buffer exactly as it was (also when longer than the field).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/window/keys.h"
#include "common/window/kit.h"

namespace win {

struct FormField {
  int row = 0, col = 0;  // inside the active window
  std::string* buffer = nullptr;
  std::string picture{};
  int tag = 0;
  int help = 0;  // help category while the field is edited; 0: none
  bool upper_case = false;
};

class Form {
 public:
  // Attributes of the fields and of the field being edited. The form keeps the kit
  // and must not outlive it.
  Form(Kit& kit, std::uint8_t field_attr, std::uint8_t active_attr)
      : kit_(&kit), field_attr_(field_attr), active_attr_(active_attr) {}

  // Returns the field's index.
  int AddField(const FormField& field);
  int field_count() const { return static_cast<int>(fields_.size()); }

  // Runs from the field with this index (clamped). Returns and sets LastStatus: kOk
  // when accepted, kEscape when left with Esc, kNoScreen / kEmpty when nothing can be
  // edited.
  int Run(int start_field = 0);
  // Runs from the field with this tag (the first field when no field has it).
  int RunFromTag(int tag);

  // The key that ended the last Run (kEnter, kCtrlEnter or kEsc).
  KeyCode last_key() const { return last_key_; }

  // Called when the cursor is about to leave a field (to another field or by
  // accepting) with the field's index and current text (trailing blanks removed); it
  // may change the text. Returning false keeps the cursor in the field.
  void set_on_leave(std::function<bool(int index, std::string& text)> fn) {
    on_leave_ = std::move(fn);
  }
  // Called after every change of a field's text.
  void set_on_change(std::function<void(int index, const std::string& text)> fn) {
    on_change_ = std::move(fn);
  }

  // One picture position's test (after any upper-casing): exposed for tests.
  static bool Accepts(const std::string& picture, int position, char c);
  static int PictureWidth(const std::string& picture);

 private:
  struct Slot {
    FormField field;
    std::vector<std::string> positions;  // "*", "?", "Y", "#" or the set of a "<...>"
    std::string text;                    // exactly width characters
    std::string original;
    bool touched = false;
  };
  Kit* kit_;
  std::uint8_t field_attr_, active_attr_;
  std::vector<Slot> fields_;
  KeyCode last_key_ = 0;
  std::function<bool(int, std::string&)> on_leave_;
  std::function<void(int, const std::string&)> on_change_;
  friend struct FormRunner;
};

}  // namespace win
