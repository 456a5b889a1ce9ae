/*
 * Decides which blocks to rebuild by walking the graph depth first, without running anything.
 * MakePlan first marks the goals and all their producers with Want, and VisitAll then visits the
 * marked blocks in file order; unmarked ones are skipped, so the marking has to come first. Visit
 * settles a block's producers before the block itself and appends it to the order last. File times
 * come from Look, which keeps them in the Plan.
 */
#include "vfmake/plan.h"

#include <set>

namespace vfmake {

namespace {

class Planner {
 public:
  Planner(const Graph& graph, Disk& disk, const PlanOptions& options, std::string_view file, Plan* plan)
      : graph_(graph), disk_(disk), options_(options), file_(file), plan_(plan) {
    // Sized once here and not resized by the planner, so the references Look returns stay valid
    // through the recursion.
    plan_->out_of_date.assign(graph.edges.size(), false);
    plan_->stamps.assign(graph.nodes.size(), std::nullopt);
    plan_->found_at.assign(graph.nodes.size(), std::string());
    looked_.assign(graph.nodes.size(), false);
    state_.assign(graph.edges.size(), kUnvisited);
    wanted_.assign(graph.edges.size(), false);
  }

  void Want(int edge) {
    // Marking before descending also ends the recursion on a cycle; the cycle itself is reported
    // by Visit.
    if (wanted_[edge]) return;
    wanted_[edge] = true;
    for (int input : graph_.edges[edge].inputs) {
      if (graph_.nodes[input].producer >= 0) Want(graph_.nodes[input].producer);
    }
  }

  veldo::Outcome VisitAll() {
    for (size_t e = 0; e < graph_.edges.size(); ++e) {
      if (!wanted_[e]) continue;
      if (veldo::Outcome visited = Visit(static_cast<int>(e)); !visited) return visited;
    }
    return veldo::Outcome::Ok();
  }

 private:
  enum State { kUnvisited, kVisiting, kDone };

  const std::optional<Stamp>& Look(int node) {
    // A separate flag is needed because an empty stamp is also the answer for a missing file,
    // which would otherwise be looked for again.
    if (!looked_[node]) {
      looked_[node] = true;
      const Node& n = graph_.nodes[node];
      // A file a block makes is where the block makes it; others are looked for in turn.
      const size_t tries = n.producer >= 0 ? 1 : n.paths.size();
      for (size_t i = 0; i < tries; ++i) {
        if (std::optional<Stamp> stamp = disk_.StampOf(n.paths[i])) {
          plan_->stamps[node] = stamp;
          plan_->found_at[node] = n.paths[i];
          break;
        }
      }
      // A missing file gets its first path, so found_at is filled for each node looked at. Every
      // node must therefore have at least one path.
      if (plan_->found_at[node].empty()) plan_->found_at[node] = n.paths.front();
    }
    return plan_->stamps[node];
  }

  std::string At(int line, const std::string& message) const {
    return message + " (" + std::string(file_) + ", line " + std::to_string(line) + ")";
  }

  veldo::Outcome Visit(int id) {
    if (state_[id] == kDone) return veldo::Outcome::Ok();
    const Edge& edge = graph_.edges[id];
    // Meeting a block whose visit has not ended means the walk came back to it through its own
    // dependents.
    if (state_[id] == kVisiting)
      return veldo::Outcome::Failure(At(edge.line, graph_.nodes[edge.target].name + " depends on itself"));
    state_[id] = kVisiting;
    for (int before : edge.after) {
      // These blocks only affect the order: one that is not wanted is not pulled in, and a rebuilt
      // one does not make this block stale.
      if (!wanted_[before]) continue;
      if (veldo::Outcome visited = Visit(before); !visited) return visited;
    }
    bool stale = options_.all || edge.placebo;
    const std::optional<Stamp> target = Look(edge.target);
    if (!target) stale = true;
    // The loop goes on once stale is set, as the remaining producers must still enter the order
    // and missing files must still be found.
    for (size_t i = 0; i < edge.inputs.size(); ++i) {
      const int input = edge.inputs[i];
      const Node& node = graph_.nodes[input];
      if (node.producer >= 0) {
        if (veldo::Outcome visited = Visit(node.producer); !visited) return visited;
        if (plan_->out_of_date[node.producer]) stale = true;
      }
      const std::optional<Stamp>& stamp = Look(input);
      if (!stamp) {
        // The producer will make the file in this run, so its absence is no error.
        if (node.producer >= 0) continue;
        if (edge.kind == BlockKind::kCompile && i == 0)
          return veldo::Outcome::Failure(At(edge.line, "source " + node.name + " not found"));
        if (edge.kind == BlockKind::kCompile) {
          // A header that was there when the make file was written; the source's own
          // time still decides.
          if (!reported_.insert(input).second) continue;
          plan_->vanished.push_back(node.name);
          continue;
        }
        return veldo::Outcome::Failure(At(edge.line, node.name + " not found, and no action block makes it"));
      }
      // Equal times count as up to date; only a strictly newer input makes the target stale.
      if (target && *stamp > *target) stale = true;
    }
    plan_->out_of_date[id] = stale;
    // Appended after all its producers, which lets ToRun simply filter this list.
    plan_->order.push_back(id);
    state_[id] = kDone;
    return veldo::Outcome::Ok();
  }

  const Graph& graph_;
  Disk& disk_;
  const PlanOptions& options_;
  std::string_view file_;
  Plan* plan_;
  std::vector<bool> looked_;
  std::vector<State> state_;
  std::vector<bool> wanted_;
  std::set<int> reported_;
};

}  // namespace

std::vector<int> Plan::ToRun() const {
  std::vector<int> run;
  for (int e : order) {
    if (out_of_date[e]) run.push_back(e);
  }
  return run;
}

veldo::Result<Plan> MakePlan(const Graph& graph, Disk& disk, const std::vector<int>& goals, const PlanOptions& options,
                             std::string_view file) {
  Plan plan;
  Planner planner(graph, disk, options, file, &plan);
  for (int goal : goals) planner.Want(goal);
  if (veldo::Outcome visited = planner.VisitAll(); !visited) return visited;
  return plan;
}

}  // namespace vfmake
