// Where the definition files, LASTMACS.VF and the template lie: in the current
// (project) directory while the local setup is in force, else in the shared directory.
#pragma once

#include <string>
#include <string_view>

#include "common/setup_record.h"

namespace veldo {

struct DefinitionPlace {
  bool local_setup_active = false;  // true: the current directory (relative names)
  std::string veldo_dir;            // the shared directory otherwise
  std::string def_ext = "VF";       // the setup's def_ext
};

// The place the setup describes.
DefinitionPlace PlaceOf(const SetupRecord& setup, bool local_setup_active,
                        std::string_view veldo_dir);

// Directory (none when local), a backslash unless the directory already ends in one,
// the base name ("lang1", "lastmacs", ...), a point and the extension, the name in
// upper case: LANG1.VF in the current directory, or C:\VELDO\LANG1.VF. Lookups are
// case-blind, so files spelled in any case are found.
std::string DefinitionFilePath(std::string_view base_name, const DefinitionPlace& place);

}  // namespace veldo
