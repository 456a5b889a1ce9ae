#include "generator/core/app_state.h"

#include "common/dos/paths.h"

namespace veldo {

std::string SharedFilePath(std::string_view veldo_dir, std::string_view name) {
  std::string path(veldo_dir);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += name;
  return path;
}

std::string HelpFilePath(std::string_view veldo_dir) {
  return SharedFilePath(veldo_dir, dos::WithExtension("veldo", "hlp"));
}

}  // namespace veldo
