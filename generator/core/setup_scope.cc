#include "generator/core/setup_scope.h"

#include <optional>
#include <string>

#include "common/setup_file_io.h"
#include "generator/core/exit_program.h"
#include "generator/core/help_bar.h"
#include "generator/core/reload.h"
#include "generator/core/setup_file.h"
#include "generator/project/setup_load.h"

namespace veldo {

void SwitchSetupScope(VfeSession& session) {
  SetupState& setup = session.setup;
  bool local = !setup.local_setup_active;
  setup.local_setup_active = local;
  uint16_t word = local ? 1 : 0;
  setup.record.use_local_setup = word;
  const std::string global_path = GlobalSetupPath(session.app.veldo_dir);
  std::optional<bool> forced;
  switch (WriteScopeWord(global_path, word)) {
    case ScopeWordResult::kCannotRead: FatalSetupMissing(session);
    case ScopeWordResult::kCannotWrite: forced = local; break;
    case ScopeWordResult::kWritten: break;
  }
  // The setup is loaded first, so that the template and the macros are read from the
  // files a new local setup has just copied.
  LoadSetupInScope(session, forced);
  ReloadTemplate(session);
  ReloadProjectMacros(session);
  DrawSetupBar(session);
  if (forced) ShowBarMessage(session, kScopeNotWrittenMessage);
}

}  // namespace veldo
