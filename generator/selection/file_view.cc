// Placeholder until this screen is built: the menu item says so on the help bar.
#include "generator/selection/file_view.h"

#include "generator/core/help_bar.h"

namespace veldo {

void ViewPickedFiles() { ShowBarMessage("Not available yet"); }

}  // namespace veldo
