/*
 * Reads the template and the project macros again from the place the setup is in force, passing
 * the record along so that the readers can change it. Saves requested by the template are done
 * before its outcome is reported.
 */
#include "generator/core/reload.h"

#include "generator/core/help_bar.h"
#include "generator/core/setup_file.h"
#include "generator/project/project_definitions.h"

namespace veldo {

void ReloadTemplate(VfeSession& session) {
  SetupState& setup = session.setup;
  TemplateReadResult result = LoadTemplateInForce(&session.template_script, &setup.record,
                                                  setup.local_setup_active, session.app.veldo_dir);
  if (result.setup_saves > 0) {
    // The earlier value is put back afterwards, not simply true, so beeping that was already off
    // stays off.
    bool allowed = session.app.beep_allowed;
    SetBeepAllowed(session, false);
    for (int i = 0; i < result.setup_saves; ++i) SaveSetup(session);
    SetBeepAllowed(session, allowed);
  }
  // Reported after the saves, whose own bar message would otherwise replace this one.
  if (!result.outcome) {
    ShowBarMessage(session, result.outcome.message());
    // At the first start no bar has been drawn yet: the setup bar follows the message.
    if (session.app.bar_mode == BarMode::kNone) session.app.bar_mode = BarMode::kSetup;
  }
  if (result.redraw_bar) DrawSetupBar(session);
}

void ReloadProjectMacros(VfeSession& session) {
  SetupState& setup = session.setup;
  LoadMacrosInForce(&session.macros, &setup.record, setup.local_setup_active, session.app.veldo_dir);
}

}  // namespace veldo
