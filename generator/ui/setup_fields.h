// The fields of the setup form, one table row each: where the label and the field
// stand, the picture, the help category, how the field's text is read from the
// record and taken back into it, and what the setup review shows of it. The setup
// form draws, edits and stores through the rows; the review screen shows the rows
// that carry a review text. Plain data and conversions, no screen.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/setup_record.h"

namespace veldo {

// How a field's text comes from the record and goes back into it.
struct SetupFieldAccess {
  std::string (*text)(const SetupRecord&);
  // The typed text back into the record (after Esc too: the form has then put the
  // text back as it was, and this still trims and converts it).
  void (*take_back)(SetupRecord&, const std::string& typed);
  // The number a yes/no field holds, for the review; nullptr for the other fields.
  int (*value)(const SetupRecord&) = nullptr;
};

// What the setup review shows of a yes/no field, on one row of its window: the label
// (when there is one) and, at the value column, the text of the field's state.
struct SetupFieldReview {
  int row = 0;  // 0: the review does not show the field
  int label_col = 0;
  std::string_view label{};
  int value_col = 0;
  std::string_view on{};   // shown when the field holds 1
  std::string_view off{};  // shown otherwise
  bool on_unless_zero = false;  // `on` for every value but 0, not only for 1
};

struct SetupField {
  int row;  // inside the form window
  int label_col;
  std::string_view label;
  int field_col;
  std::string_view picture;
  int help;  // also the field's tag
  SetupFieldAccess access;
  bool upper_case = true;  // typed letters turned to upper case
  SetupFieldReview review{};
};

// The 19 fields in the order the form visits them.
std::span<const SetupField> SetupFields();

// The text the review shows for a field that has a review row.
std::string_view ReviewValueText(const SetupField& field, const SetupRecord& r);

}  // namespace veldo
