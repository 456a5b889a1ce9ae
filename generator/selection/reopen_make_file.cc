// Placeholder until this screen is built: the menu item says so on the help bar.
#include "generator/selection/reopen_make_file.h"

#include "generator/core/help_bar.h"

namespace veldo {

void ReopenMakeFile() { ShowBarMessage("Not available yet"); }
void ResetProject() { ShowBarMessage("Not available yet"); }

}  // namespace veldo
