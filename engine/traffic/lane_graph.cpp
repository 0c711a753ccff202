/*
 * Turns the named way points of a level's lanes into index-based arrays, and answers which lights
 * are green at a given time. Build first numbers all points, then resolves successor names into
 * edges, then attaches lights, because a name may refer to a point in a later lane. A name that
 * cannot be resolved, a missing name or a duplicate throws, so no half-built graph is returned.
 */
#include "engine/traffic/lane_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/serial/fields.h"

namespace engine::traffic {

namespace {

[[noreturn]] void Fail(std::string_view level, const std::string& what) {
  throw LaneGraphError("traffic lanes of level '" + std::string(level) + "': " + what);
}

}  // namespace

void to_json(nlohmann::json& j, const TrafficWayPoint& point) {
  j = nlohmann::json{{"name", point.name},
                     {"position", {point.position.x, point.position.y, point.position.z}},
                     {"next", point.next}};
}

void from_json(const nlohmann::json& j, TrafficWayPoint& point) {
  // Resets the target first, so keys absent from the JSON give defaults rather than leftovers of a
  // reused point.
  point = TrafficWayPoint{};
  point.name = j.value("name", std::string());
  if (j.contains("position")) point.position = serial::detail::ReadVector<3>(j.at("position"));
  point.next = j.value("next", std::vector<std::string>{});
}

LaneGraph LaneGraph::Build(std::string_view level, const std::vector<TrafficLane>& lanes,
                           const std::vector<TrafficCrossing>& crossings) {
  LaneGraph g;
  for (const TrafficLane& lane : lanes) {
    for (const TrafficWayPoint& p : lane.points) {
      if (p.name.empty()) Fail(level, "a way point of lane '" + lane.name + "' has no name");
      const int index = static_cast<int>(g.names_.size());
      if (!g.byName_.emplace(p.name, index).second) {
        Fail(level, "two way points are named '" + p.name + "'");
      }
      g.names_.push_back(p.name);
      g.positions_.push_back(p.position);
    }
  }

  // Successor edges, in point order.
  g.edgeStart_.reserve(g.names_.size() + 1);
  const auto addEdge = [&g](int from, int to) {
    g.edgeFrom_.push_back(from);
    g.edgeTo_.push_back(to);
    // The 0.01 floor keeps the length above zero when two linked points share a position.
    g.edgeLength_.push_back(std::max(glm::length(g.positions_[to] - g.positions_[from]), 0.01f));
  };
  // Runs across all lanes in the order of the first pass, so it matches the index each point got
  // there.
  int index = 0;
  for (const TrafficLane& lane : lanes) {
    for (std::size_t i = 0; i < lane.points.size(); ++i, ++index) {
      // With points A, B, C in one lane and A naming B and C, edgeStart_ becomes 0, 2, 3, 3: A
      // owns edges 0 and 1, B the implied edge 2, and C none.
      g.edgeStart_.push_back(static_cast<int>(g.edgeTo_.size()));
      const TrafficWayPoint& p = lane.points[i];
      if (p.next.empty() && i + 1 < lane.points.size()) addEdge(index, index + 1);
      for (const std::string& name : p.next) {
        const int to = g.Find(name);
        if (to < 0) {
          Fail(level, "way point '" + p.name + "' names the successor '" + name +
                          "', which is no way point");
        }
        addEdge(index, to);
      }
    }
  }
  // Closing entry, so that EdgeEnd also works for the last point.
  g.edgeStart_.push_back(static_cast<int>(g.edgeTo_.size()));
  g.enabled_.assign(g.names_.size(), 1);

  g.crossingOf_.assign(g.names_.size(), -1);
  g.phaseOf_.assign(g.names_.size(), -1);
  for (const TrafficCrossing& c : crossings) {
    Crossing built;
    float end = 0.0f;
    const int crossing = static_cast<int>(g.crossings_.size());
    for (std::size_t phase = 0; phase < c.phases.size(); ++phase) {
      end += std::max(c.phases[phase].duration, 0.0f);
      built.phaseEnds.push_back(end);
      for (const std::string& name : c.phases[phase].green) {
        const int point = g.Find(name);
        if (point < 0) {
          Fail(level,
               "crossing '" + c.name + "' has a light on '" + name + "', which is no way point");
        }
        // This also trips when one crossing names the same point in two phases, since a point
        // stores a single phase.
        if (g.crossingOf_[point] >= 0) {
          Fail(level, "way point '" + name + "' has more than one light");
        }
        g.crossingOf_[point] = crossing;
        g.phaseOf_[point] = static_cast<int>(phase);
      }
    }
    g.crossings_.push_back(std::move(built));
  }
  return g;
}

int LaneGraph::Find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? -1 : it->second;
}

void LaneGraph::EnableAll() {
  std::fill(enabled_.begin(), enabled_.end(), std::uint8_t{1});
}

bool LaneGraph::IsGreen(int point, double time) const {
  const int crossing = crossingOf_[point];
  if (crossing < 0) return true;
  const std::vector<float>& ends = crossings_[crossing].phaseEnds;
  const float cycle = ends.back();
  if (!(cycle > 0.0f)) return true;
  // The remainder is taken in double, so a long running time keeps its precision. Phases of 10 and
  // 5 seconds end at 10 and 15; time 27 gives t = 12, which is phase 1. A t equal to an end
  // belongs to the next phase.
  const float t = static_cast<float>(std::fmod(time, static_cast<double>(cycle)));
  int current = 0;
  while (current + 1 < static_cast<int>(ends.size()) && t >= ends[current]) ++current;
  return current == phaseOf_[point];
}

}  // namespace engine::traffic
