// Placeholder until this screen is built: the menu item says so on the help bar.
#include "generator/ui/name_screens.h"

#include "generator/core/help_bar.h"

namespace veldo {

void NameChoiceMenu() { ShowBarMessage("Not available yet"); }

}  // namespace veldo
