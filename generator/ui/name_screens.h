// Default or unique names of the generated files.
#pragma once

namespace veldo {

void NameChoiceMenu();

}  // namespace veldo
