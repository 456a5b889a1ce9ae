/*
 * Bundles a loaded project into the one value the build-file writers take, copying the directory
 * text and the omit flags but only pointing at the setup, picked files, template state and names.
 */
#include "generator/make/project_inputs.h"

namespace veldo {

ProjectInputs ProjectInputsOf(SetupRecord& setup, bool local_setup_active, std::string_view veldo_dir,
                              const PickedFileList& picked, const TemplateState& template_state,
                              const OutputNames& names, OmitFlags omit) {
  ProjectInputs in;
  in.setup = &setup;
  in.local_setup_active = local_setup_active;
  in.veldo_dir = std::string(veldo_dir);
  in.picked = &picked;
  in.template_state = &template_state;
  in.names = &names;
  in.omit = omit;
  return in;
}

}  // namespace veldo
