// The build as a plain graph: a node per file (where it is looked for), an edge per
// action block (its target, its dependents, its commands expanded for the build).
#pragma once

#include <string>
#include <vector>

#include "common/dos/outcome.h"
#include "vfmake/macros.h"
#include "vfmake/manifest.h"

namespace vfmake {

enum class BlockKind {
  kCompile,  // a compile block: its command is a language's $(LnCC)
  kLink,     // the link or librarian block: its dependents are $(TNAMES)
  kSpecial,  // a special block of the template
};

struct Node {
  std::string name;                // as the make file names it, expanded
  std::vector<std::string> paths;  // the DOS paths it is looked for at, in order
  int producer = -1;               // the edge whose target it is
};

struct ExpandedCommand {
  std::string text;  // macros expanded; DOS paths as written
  int line = 0;
};

struct Edge {
  BlockKind kind = BlockKind::kSpecial;
  int line = 0;
  int target = -1;
  std::vector<int> inputs;  // dependents in order; for a compile block the source first
  bool placebo = false;     // always runs, need make no file
  std::vector<ExpandedCommand> commands;
  std::vector<int> after;            // edges that must end first, without making this one out of date
  int slot = -1;                     // a compile block's language slot (0..2)
  std::vector<std::string> objects;  // the link block's dependents, expanded, as written
};

struct Graph {
  std::vector<Node> nodes;
  std::vector<Edge> edges;  // in file order
  int link = -1;            // the link or librarian edge, -1 when there is none
};

struct GraphSettings {
  std::string include_dir;  // the template's include directory
};

// Builds the graph. Objects (targets of compile blocks and the link block's dependents)
// without a directory are looked for under *OPATH, the link block's target under
// *EPATH. A header is looked for as the scanner looked for it: in the make file's
// directory, then in the include directory (angle brackets: the include directory
// first). Fails with "FILE:LINE: message" on a macro that cannot be expanded or on a
// second block for one target.
veldo::Result<Graph> BuildGraph(const Manifest& manifest, const Macros& macros, const GraphSettings& settings);

// The DOS path of a name in a directory ("" = as it is).
std::string InDirectory(const std::string& dir, const std::string& name);
bool HasDirectory(const std::string& name);

}  // namespace vfmake
