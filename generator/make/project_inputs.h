// What every writer of a project's build files reads: the setup in force and where it
// lives, the picked files, the template, the output names, the statements an old make
// file lacked, and how the header scan looks files up. One value, built by one
// function from the loaded project, for VFE's session and vfgen alike.
#pragma once

#include <string>
#include <string_view>

#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/dependency_scanner.h"
#include "generator/make/directory_index.h"
#include "generator/make/output_names.h"
#include "generator/make/template_script.h"

namespace veldo {

// Set when a reopened make file had no "*OPATH IS" / "*EPATH IS" statement: the make
// file then leaves that statement out too.
struct OmitFlags {
  bool omit_opath = false;
  bool omit_epath = false;
};

struct ProjectInputs {
  SetupRecord* setup = nullptr;  // the response-file writer stores the trimmed obj_dir back
  bool local_setup_active = false;
  std::string veldo_dir;  // the shared directory
  const PickedFileList* picked = nullptr;
  const TemplateState* template_state = nullptr;
  const OutputNames* names = nullptr;
  OmitFlags omit;
  ScanMethod scan_method = ScanMethod::Memoised;
  // The run's directory listings, shared with the scan (see DependencyScanner): a
  // caller that looked the sources up in them already (vfgen's marking) passes them
  // on; none: the run lists directories for itself.
  DirectoryIndex* listings = nullptr;
};

// The inputs of a loaded project. The value points at the members given, which must
// outlive it.
ProjectInputs ProjectInputsOf(SetupRecord& setup, bool local_setup_active, std::string_view veldo_dir,
                              const PickedFileList& picked, const TemplateState& template_state,
                              const OutputNames& names, OmitFlags omit = {});

}  // namespace veldo
