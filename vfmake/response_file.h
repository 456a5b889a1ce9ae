// The response files of the link or librarian block, written just before it runs:
// "@NAME.LNK" on its command line names one. For executables it is a copy of
// NAME.LR<model> when the make file carries no "!E" line (the generator wrote the .LR
// files instead), else it is built from the "!" lines and the objects in the layout of
// the template's *LINKON section; for libraries (*BUILD_LIB_RES) from the objects in
// the layout of its *LIBON section.
#pragma once

#include <string>
#include <vector>

#include "common/dos/outcome.h"
#include "generator/make/template_script.h"
#include "vfmake/graph.h"
#include "vfmake/macros.h"
#include "vfmake/manifest.h"

namespace vfmake {

struct ResponseFile {
  std::string name;  // the DOS name after the marker, as the command has it
  std::string text;  // lines ended by "\n", DOS paths as the make file has them
};

// The response files the edge's commands name (none for other blocks than the link).
// Fails when a copy is wanted and NAME.LR<model> cannot be read.
veldo::Result<std::vector<ResponseFile>> ResponseFilesFor(const Graph& graph, int edge, const Manifest& manifest,
                                                          const Macros& macros, const veldo::TemplateState& tmpl);

// The text with every DOS path on a mapped drive made a host path; a "+", ";" or ","
// that ends a line is kept after the path.
std::string WithHostPaths(const std::string& text);

}  // namespace vfmake
