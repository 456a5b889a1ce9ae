/*
 * Builds the response files of a link block in memory; nothing is written to disk here.
 * ResponseFilesFor gathers the names from the block's commands, puts the object list into the form
 * the linker or librarian is to see, and then lays out or copies a text for each name.
 * WithHostPaths is a separate step over a finished text, for tools that need host paths.
 */
#include "vfmake/response_file.h"

#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/dos/read_caps.h"
#include "common/dos/runner.h"
#include "common/make_dialect.h"
#include "generator/make/response_files.h"

namespace vfmake {

namespace {

namespace dialect = veldo::dialect;

bool EndsWithNoCase(const std::string& s, std::string_view end) {
  // A name that is nothing but the extension does not count, and an empty extension matches
  // nothing.
  return !end.empty() && s.size() > end.size() &&
         dos::EqualsNoCase(std::string_view(s).substr(s.size() - end.size()), end);
}

// The names after the marker that end in a response-file extension.
std::vector<std::string> NamedResponseFiles(const Edge& edge, const veldo::TemplateState& tmpl) {
  std::vector<std::string> names;
  const std::string& marker = tmpl.response_marker;
  // Without this an empty marker would match the start of every word.
  if (marker.empty()) return names;
  for (const ExpandedCommand& c : edge.commands) {
    for (const std::string& word : dos::SplitCommandLine(c.text)) {
      if (word.size() <= marker.size() || word.compare(0, marker.size(), marker) != 0) continue;
      std::string name = word.substr(marker.size());
      if (EndsWithNoCase(name, dialect::kLinkResponseExt) || EndsWithNoCase(name, tmpl.lib_response_ext))
        names.push_back(std::move(name));
    }
  }
  return names;
}

}  // namespace

veldo::Result<std::vector<ResponseFile>> ResponseFilesFor(const Graph& graph, int edge_id, const Manifest& manifest,
                                                          const Macros& macros, const veldo::TemplateState& tmpl) {
  std::vector<ResponseFile> files;
  const Edge& edge = graph.edges[edge_id];
  if (edge.kind != BlockKind::kLink) return files;
  // An object a compile block makes is named without its extension, under *OPATH; any
  // other dependent (a prebuilt object, a library, as picked) keeps its path and its
  // extension, as the generator's own response files list it.
  std::vector<bool> compiled(graph.nodes.size(), false);
  // Indexed by node, so that an object can be checked through the block's inputs below. A negative
  // target is passed over before it is used as an index.
  for (const Edge& e : graph.edges)
    if (e.kind == BlockKind::kCompile && e.target >= 0) compiled[static_cast<size_t>(e.target)] = true;
  std::vector<std::string> objects;
  for (size_t i = 0; i < edge.objects.size(); ++i) {
    const std::string& o = edge.objects[i];
    // objects and inputs run in parallel, so the same index serves both. An object beyond the end
    // of inputs has no node to check and is treated as compiled.
    const bool made = i >= edge.inputs.size() || compiled[static_cast<size_t>(edge.inputs[i])];
    objects.push_back(made ? InDirectory(manifest.object_path, dos::CutAtFirstPoint(o)) : o);
  }
  const int model = macros.choice().model;
  // A name that appears in two commands gives two entries with the same content.
  for (std::string& name : NamedResponseFiles(edge, tmpl)) {
    ResponseFile file;
    file.name = name;
    if (manifest.build_lib_res) {
      veldo::ResponseNames names;
      names.exe = InDirectory(manifest.executable_path, dos::CutAtFirstPoint(graph.nodes[edge.target].name));
      file.text = veldo::ResponseSectionText(tmpl.list, veldo::DirectiveKind::LibOn, veldo::DirectiveKind::LibOff,
                                             objects, {}, names);
    } else if (manifest.has_exe_line) {
      // The executable goes under *EPATH, while the map and definition names are passed on as the
      // make file has them.
      veldo::ResponseNames names{InDirectory(manifest.executable_path, manifest.exe_name), manifest.map_name,
                                 manifest.def_name};
      // Models count from 1 and the array from 0, so model 2 links the "!LF2" names in
      // libraries[1]. A model outside 1..3 would index past the array.
      file.text = veldo::ResponseSectionText(tmpl.list, veldo::DirectiveKind::LinkOn, veldo::DirectiveKind::LinkOff,
                                             objects, manifest.libraries[model - 1], names);
    } else {
      // For MAIN.LNK and model 2 this reads MAIN.LR2.
      const std::string copied = dos::CutAtFirstPoint(name) + ".LR" + std::to_string(model);
      if (!dos::ReadWholeFile(copied, dos::FileKind::Text, &file.text, dos::read_cap::kMakeFile))
        return veldo::Outcome::Failure(copied + " cannot be read (the make file has no \"!E\" line to build " + name +
                                       " from)");
    }
    files.push_back(std::move(file));
  }
  return files;
}

std::string WithHostPaths(const std::string& text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    std::string tail;
    // The mark is not part of the path and would spoil the conversion: "C:\OBJ\MAIN+" is split
    // into the path and "+", then joined again. Just one such character is taken off.
    if (!line.empty() && (line.back() == '+' || line.back() == ';' || line.back() == ',')) {
      tail = line.substr(line.size() - 1);
      line.pop_back();
    }
    const std::string path = dos::Trim(line);
    // A line with a blank inside is not taken as a single path and stays as it is, as does an
    // empty one.
    if (!path.empty() && path.find(' ') == std::string::npos) line = dos::HostArgument(path);
    // Every line gets a line end, even a last one that came without it.
    out += line + tail + '\n';
  }
  return out;
}

}  // namespace vfmake
