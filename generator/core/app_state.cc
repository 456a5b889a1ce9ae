#include "generator/core/app_state.h"

#include "common/dos/paths.h"

namespace veldo {

AppState& App() {
  static AppState state;
  return state;
}

std::string SharedFilePath(std::string_view name) {
  std::string path = App().veldo_dir;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += name;
  return path;
}

std::string HelpFilePath() { return SharedFilePath(dos::WithExtension("veldo", "hlp")); }

}  // namespace veldo
