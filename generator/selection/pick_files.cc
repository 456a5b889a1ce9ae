// Placeholder until this screen is built: the menu item says so on the help bar.
#include "generator/selection/pick_files.h"

#include "generator/core/help_bar.h"

namespace veldo {

void PickFiles() { ShowBarMessage("Not available yet"); }

}  // namespace veldo
