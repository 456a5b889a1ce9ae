// Placeholder until this screen is built: the menu item says so on the help bar.
#include "generator/ui/edit_shell.h"

#include "generator/core/help_bar.h"

namespace veldo {

void EditOrShell(int /*tag*/) { ShowBarMessage("Not available yet"); }

}  // namespace veldo
