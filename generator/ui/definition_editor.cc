// Placeholder until this screen is built: the menu item says so on the help bar.
#include "generator/ui/definition_editor.h"

#include "generator/core/help_bar.h"

namespace veldo {

void EditMacros(int /*slot*/) { ShowBarMessage("Not available yet"); }
void EditDefinitionFile(int /*slot*/) { ShowBarMessage("Not available yet"); }

}  // namespace veldo
