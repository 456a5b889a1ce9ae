/*
 * The blocks of the manifest become edges between file nodes, in one pass in file order. For each
 * block its kind is decided first, since that sets the directory of its target and the way its
 * dependents are read. GraphMaker then turns names into node numbers, giving one number to names
 * that lead to the same absolute path. With a librarian command, an earlier pass collects the
 * objects of the library, because the compile blocks need them for their targets.
 */
#include "vfmake/graph.h"

#include <map>
#include <unordered_map>

#include "common/dos/paths.h"
#include "common/make_dialect.h"

namespace vfmake {

namespace {

namespace dialect = veldo::dialect;

// The language slot of a command that starts with $(L1CC) .. $(L3CC); -1 otherwise.
int CompileSlot(const ActionBlock& block) {
  // Only the start of the first command is looked at, without regard to case, so options may
  // follow the macro.
  if (block.commands.empty()) return -1;
  const std::string& text = block.commands.front().text;
  for (int slot = 0; slot < 3; ++slot) {
    const std::string ref = dialect::Reference(dialect::kCommandMacros[slot]);
    if (text.size() >= ref.size() && dos::EqualsNoCase(text.substr(0, ref.size()), ref)) return slot;
  }
  return -1;
}

bool IsLinkBlock(const ActionBlock& block) {
  // Compared with the dependents as written: once expanded, the reference would no longer be
  // recognizable.
  const std::string ref = dialect::Reference(dialect::kTargetNames);
  for (const std::string& d : block.dependents) {
    if (dos::EqualsNoCase(d, ref)) return true;
  }
  return false;
}

class GraphMaker {
 public:
  explicit GraphMaker(Graph* graph) : graph_(graph) {}

  // The node looked for at `paths` (the first one is its identity).
  int NodeAt(const std::string& name, std::vector<std::string> paths) {
    std::string key = Key(paths.front());
    // A known path returns the existing node, which keeps the name and the search paths of its
    // first mention.
    if (auto it = by_path_.find(key); it != by_path_.end()) return it->second;
    Node node;
    node.name = name;
    for (const std::string& p : paths) node.paths.push_back(Absolute(p));
    graph_->nodes.push_back(std::move(node));
    // Nodes are handed out as numbers because push_back may move the whole vector and leave
    // references dangling.
    const int id = static_cast<int>(graph_->nodes.size()) - 1;
    by_path_.emplace(std::move(key), id);
    return id;
  }
  // The identity of a file: its absolute path, upper case.
  static std::string Key(const std::string& path) { return dos::ToUpper(Absolute(path)); }

 private:
  static std::string Absolute(const std::string& path) {
    std::optional<std::string> absolute = dos::AbsolutePath(path);
    // A path that cannot be made absolute stands for itself, so it still gets a node.
    return absolute ? *absolute : path;
  }
  Graph* graph_;
  std::unordered_map<std::string, int> by_path_;
};

}  // namespace

// A colon counts as well: C:MAIN.OBJ already says where it is and gets no directory in front.
bool HasDirectory(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

std::string InDirectory(const std::string& dir, const std::string& name) {
  if (dir.empty() || HasDirectory(name)) return name;
  return dos::JoinPath(dir, name);
}

veldo::Result<Graph> BuildGraph(const Manifest& manifest, const Macros& macros, const GraphSettings& settings) {
  Graph graph;
  GraphMaker maker(&graph);
  auto expand = [&](const std::string& text, int line) -> veldo::Result<std::string> {
    // Text without a reference is returned at once; otherwise a failure gains the file and line
    // here, as Macros knows neither.
    if (text.find(dialect::kReferenceOpen) == std::string::npos) return text;
    veldo::Result<std::string> value = macros.Expand(text);
    if (!value) return veldo::Outcome::Failure(Located(manifest.file, line, value.message()));
    return value;
  };
  auto header_paths = [&](std::string name, bool angle) {
    // The order decides the identity, since NodeAt keys on the first path: <A.H> and A.H become
    // separate nodes when the include directory is not the current one.
    const std::string in_include = dos::ToUpper(settings.include_dir + "\\" + name);
    if (angle) return std::vector<std::string>{in_include, name};
    return std::vector<std::string>{name, in_include};
  };
  // With *LCMND a compile block's target is the library itself; such a block is taken
  // as making its source's object, the link block's dependent of the same base name.
  std::string library_path;
  std::map<std::string, std::string> object_by_base;
  if (!manifest.librarian_command.empty()) {
    for (const ActionBlock& block : manifest.blocks) {
      if (!IsLinkBlock(block)) continue;
      veldo::Result<std::string> target = expand(block.target, block.line);
      if (!target) return target.outcome();
      // The same kind of key as the nodes use, so a different spelling of the library's path still
      // matches.
      library_path = maker.Key(InDirectory(manifest.executable_path, *target));
      veldo::Result<std::string> objects = expand(dialect::Reference(dialect::kTargetNames), block.line);
      if (!objects) return objects.outcome();
      for (const std::string& o : BlankSeparatedWords(*objects))
        object_by_base.emplace(dos::ToUpper(dos::CutAtFirstPoint(o)), o);
      // Only the first link block is used.
      break;
    }
  }
  // A header is named on many dependency lines: its node by the name as written.
  std::unordered_map<std::string, int> header_nodes;
  int last_special = -1;
  for (const ActionBlock& block : manifest.blocks) {
    Edge edge;
    edge.line = block.line;
    edge.slot = CompileSlot(block);
    // The link test comes first, so a block that depends on the target names is a link block even
    // if its command starts with a compiler macro.
    edge.kind = IsLinkBlock(block) ? BlockKind::kLink : edge.slot >= 0 ? BlockKind::kCompile : BlockKind::kSpecial;
    veldo::Result<std::string> target = expand(block.target, block.line);
    if (!target) return target.outcome();
    const std::string& dir = edge.kind == BlockKind::kLink      ? manifest.executable_path
                             : edge.kind == BlockKind::kCompile ? manifest.object_path
                                                                : std::string();
    if (edge.kind == BlockKind::kCompile && !library_path.empty() &&
        maker.Key(InDirectory(manifest.executable_path, *target)) == library_path && !block.dependents.empty()) {
      // For the source SRC\MAIN.C the key is MAIN, which finds MAIN.OBJ among the objects. Without
      // this exchange every compile block would have the library as its target, and the second one
      // would be refused as a duplicate.
      const std::string source = dos::SplitPath(block.dependents.front()).name;
      auto object = object_by_base.find(dos::ToUpper(dos::CutAtFirstPoint(source)));
      if (object == object_by_base.end())
        return veldo::Outcome::Failure(
            Located(manifest.file, block.line, "no dependent of the librarian block is the object of " + source));
      *target = object->second;
    }
    edge.target = maker.NodeAt(*target, {InDirectory(dir, *target)});

    // Marks that the source is still to come. The placebo word is skipped without clearing it, so
    // the source may follow that word.
    bool first = true;
    for (const std::string& written : block.dependents) {
      if (dos::EqualsNoCase(written, dialect::kPlacebo)) {
        edge.placebo = true;
        continue;
      }
      veldo::Result<std::string> expanded = expand(written, block.line);
      if (!expanded) return expanded.outcome();
      // One dependent can expand to several words or to none, and each word becomes an input of
      // its own.
      for (std::string word : BlankSeparatedWords(*expanded)) {
        std::vector<std::string> paths;
        if (edge.kind == BlockKind::kLink) {
          edge.objects.push_back(word);
          paths = {InDirectory(manifest.object_path, word)};
        } else if (edge.kind == BlockKind::kCompile && !first) {
          // The brackets are part of this key, so both forms of a header stay apart. The -1 only
          // holds the place until NodeAt has given the number.
          auto [known, fresh] = header_nodes.try_emplace(word, -1);
          if (fresh) {
            const bool angle = word.size() > 2 && word.front() == '<' && word.back() == '>';
            const std::string name = angle ? word.substr(1, word.size() - 2) : word;
            known->second = maker.NodeAt(name, header_paths(name, angle));
          }
          edge.inputs.push_back(known->second);
          continue;
        } else {
          paths = {word};
        }
        edge.inputs.push_back(maker.NodeAt(word, paths));
        first = false;
      }
    }
    for (const Command& c : block.commands) {
      veldo::Result<std::string> text = expand(c.text, c.line);
      if (!text) return text.outcome();
      edge.commands.push_back({dos::Trim(*text), c.line});
    }

    const int id = static_cast<int>(graph.edges.size());
    // The reference is good from here on, because no node is added before the end of the round.
    Node& node = graph.nodes[edge.target];
    if (node.producer >= 0) {
      const int other = graph.edges[node.producer].line;
      return veldo::Outcome::Failure(
          Located(manifest.file, block.line,
                  "a second action block for " + node.name + " (the first is on line " + std::to_string(other) + ")"));
    }
    node.producer = id;
    // Special blocks keep their place: they wait for every block before them, and
    // every block after them waits for them.
    if (edge.kind == BlockKind::kSpecial) {
      // With a compile block 0, a special block 1 and a compile block 2, edge 1 waits for 0 and
      // edge 2 for 1. Naming the last special edge is enough for later blocks, as that edge itself
      // waits for everything before it.
      for (int e = 0; e < id; ++e) edge.after.push_back(e);
      last_special = id;
    } else if (last_special >= 0) {
      edge.after.push_back(last_special);
    }
    // The first link block stays the graph's link even if others follow.
    if (edge.kind == BlockKind::kLink && graph.link < 0) graph.link = id;
    graph.edges.push_back(std::move(edge));
  }
  return graph;
}

}  // namespace vfmake
