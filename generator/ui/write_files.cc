// Placeholder until this screen is built: the menu item says so on the help bar.
#include "generator/ui/write_files.h"

#include "generator/core/help_bar.h"

namespace veldo {

void WriteAllFiles() { ShowBarMessage("Not available yet"); }

}  // namespace veldo
