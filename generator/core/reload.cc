/*
 * Reads the template and the project macros again for the setup now in force, local or global.
 * ReloadTemplate empties the old state before reading, so nothing of the former script is left,
 * and falls back on the built-in script when reading fails. ReadTemplate also gets the setup
 * record, which is why saves can follow it.
 */
#include "generator/core/reload.h"

#include "generator/core/help_bar.h"
#include "generator/core/setup_file.h"
#include "generator/definitions/definition_path.h"
#include "generator/definitions/project_macros.h"
#include "generator/make/template_script.h"

namespace veldo {

void ReloadTemplate(VfeSession& session) {
  SetupState& setup = session.setup;
  TemplateState& state = session.template_script;
  ClearTemplate(&state);
  std::string path = TemplatePath(setup.record, setup.local_setup_active, session.app.veldo_dir);
  TemplateReadResult result = ReadTemplate(path, &state, &setup.record);
  if (result.setup_saves > 0) {
    // The former value is put back instead of true, so a beep that the caller had already silenced
    // stays silent.
    bool allowed = session.app.beep_allowed;
    SetBeepAllowed(session, false);
    for (int i = 0; i < result.setup_saves; ++i) SaveSetup(session);
    SetBeepAllowed(session, allowed);
  }
  if (!result.outcome) {
    const std::string& message = result.outcome.message();
    ShowBarMessage(session, message.empty() ? kTemplateMissingMessage : message);
    LoadDefaultTemplate(&state);
    // At the first start no bar has been drawn yet: the setup bar follows the message.
    if (session.app.bar_mode == BarMode::kNone) session.app.bar_mode = BarMode::kSetup;
  }
  // This makes the setup bar current whichever bar was up before.
  if (result.redraw_bar) DrawSetupBar(session);
}

void ReloadProjectMacros(VfeSession& session) {
  SetupState& setup = session.setup;
  LoadProjectMacros(&session.macros, &setup.record,
                    PlaceOf(setup.record, setup.local_setup_active, session.app.veldo_dir));
}

}  // namespace veldo
