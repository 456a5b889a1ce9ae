#include "generator/core/reload.h"

#include "generator/core/app_state.h"
#include "generator/core/help_bar.h"
#include "generator/core/setup_file.h"
#include "generator/core/setup_state.h"
#include "generator/definitions/definition_path.h"
#include "generator/definitions/macro_table.h"
#include "generator/definitions/project_macros.h"
#include "generator/make/template_script.h"

namespace veldo {

void ReloadTemplate() {
  SetupState& setup = Setup();
  TemplateState& state = Template();
  ClearTemplate(&state);
  std::string path = TemplatePath(setup.record, setup.local_setup_active, App().veldo_dir);
  TemplateReadResult result = ReadTemplate(path, &state, &setup.record);
  if (result.setup_saves > 0) {
    bool allowed = App().beep_allowed;
    SetBeepAllowed(false);
    for (int i = 0; i < result.setup_saves; ++i) SaveSetup();
    SetBeepAllowed(allowed);
  }
  if (!result.found) {
    ShowBarMessage(result.message.empty() ? kTemplateMissingMessage : result.message);
    LoadDefaultTemplate(&state);
    // At the first start no bar has been drawn yet: the setup bar follows the message.
    if (App().bar_mode == BarMode::kNone) App().bar_mode = BarMode::kSetup;
  }
  if (result.redraw_bar) DrawSetupBar();
}

void ReloadProjectMacros() {
  SetupState& setup = Setup();
  LoadProjectMacros(&Macros(), &setup.record,
                    PlaceOf(setup.record, setup.local_setup_active, App().veldo_dir));
}

}  // namespace veldo
