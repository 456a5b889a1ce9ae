#include "generator/core/app_state.h"

#include "common/dos/paths.h"

namespace veldo {

AppState& App() {
  static AppState state;
  return state;
}

std::string HelpFilePath() {
  return dos::JoinPath(App().veldo_dir, dos::WithExtension("veldo", "hlp"));
}

}  // namespace veldo
