// Placeholder until this screen is built: the menu item says so on the help bar.
#include "generator/ui/setup_form.h"

#include "generator/core/help_bar.h"

namespace veldo {

void EditSetupForm() { ShowBarMessage("Not available yet"); }
void EditLibraryList(int /*model*/) { ShowBarMessage("Not available yet"); }

}  // namespace veldo
