/*
 * Builds the help file's name and leaves its place in veldo_dir to SharedFilePath.
 */
#include "generator/core/app_state.h"

#include "common/dos/paths.h"

namespace veldo {

std::string HelpFilePath(std::string_view veldo_dir) {
  return SharedFilePath(veldo_dir, dos::WithExtension("veldo", "hlp"));
}

}  // namespace veldo
