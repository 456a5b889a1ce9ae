// The names of the generated files: the names menu (MAKE / "File Names") with its
// "Default Names" and "Unique Names" items, and the unique-names form.
#pragma once

#include "generator/core/vfe_session.h"

namespace veldo {

// Help categories of the names menu items and of the form's fields.
constexpr int kHelpDefaultNames = 261;
constexpr int kHelpUniqueNames = 262;
constexpr int kHelpUniqueNameFields = 263;

// The pop-up menu of the two ways to name the outputs.
void NameChoiceMenu(VfeSession& session);

// The form of seven names; blanks take the make-file name. Also reached straight after
// picking when names are not taken from the code.
void ChooseUniqueNames(VfeSession& session);

}  // namespace veldo
