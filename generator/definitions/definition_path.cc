#include "generator/definitions/definition_path.h"

#include "common/dos/paths.h"

namespace veldo {

DefinitionPlace PlaceOf(const SetupRecord& setup, bool local_setup_active,
                        std::string_view veldo_dir) {
  DefinitionPlace place;
  place.local_setup_active = local_setup_active;
  place.veldo_dir = std::string(veldo_dir);
  place.def_ext = SlotText(setup.def_ext);
  return place;
}

std::string DefinitionFilePath(std::string_view base_name, const DefinitionPlace& place) {
  // Upper case, so that a file made here has the DOS name users know (LASTMACS.VF);
  // lookups are case-blind either way.
  std::string name = dos::ToUpper(dos::WithExtension(base_name, place.def_ext));
  if (place.local_setup_active) return name;
  return dos::JoinPath(place.veldo_dir, name);
}

}  // namespace veldo
