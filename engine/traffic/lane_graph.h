#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine::traffic {

// A way point of a car lane. Its successors are the points named in `next`; a point without
// `next` goes on to the following point of its lane (the lane's last point then ends the road).
struct TrafficWayPoint {
  std::string name;
  glm::vec3 position{0.0f};
  std::vector<std::string> next;
};

// One direction of one street: way points in driving order.
struct TrafficLane {
  std::string name;
  std::vector<TrafficWayPoint> points;
};

// One phase of a crossing's light cycle: the way points that are green for `duration` seconds.
struct TrafficLightPhase {
  float duration = 10.0f;
  std::vector<std::string> green;
};

// A crossing whose lights run through its phases in order, over and over. The way points any
// phase names are its stop lines: red whenever their phase is not the current one.
struct TrafficCrossing {
  std::string name;
  std::vector<TrafficLightPhase> phases;
};

// A lane graph that does not hold together: a successor or light naming no way point, two way
// points of one name, a point with two crossings' lights. Names the level and the way point.
class LaneGraphError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The car lanes of a level as flat arrays: points by index, their successor edges in one list.
class LaneGraph {
 public:
  LaneGraph() = default;
  // Throws LaneGraphError.
  static LaneGraph Build(std::string_view level, const std::vector<TrafficLane>& lanes,
                         const std::vector<TrafficCrossing>& crossings);

  int PointCount() const { return static_cast<int>(positions_.size()); }
  int EdgeCount() const { return static_cast<int>(edgeTo_.size()); }
  const glm::vec3& Position(int point) const { return positions_[point]; }
  const std::string& Name(int point) const { return names_[point]; }
  // -1 when no way point has that name.
  int Find(std::string_view name) const;

  // Edges leaving a point are FirstEdge(p) .. FirstEdge(p + 1) - 1.
  int FirstEdge(int point) const { return edgeStart_[point]; }
  int EdgeEnd(int point) const { return edgeStart_[point + 1]; }
  int EdgeFrom(int edge) const { return edgeFrom_[edge]; }
  int EdgeTo(int edge) const { return edgeTo_[edge]; }
  float EdgeLength(int edge) const { return edgeLength_[edge]; }

  bool Enabled(int point) const { return enabled_[point] != 0; }
  void SetEnabled(int point, bool enabled) { enabled_[point] = enabled ? 1 : 0; }
  void EnableAll();

  // Whether a vehicle may drive past `point` at `time` seconds: always, unless a crossing's
  // light holds it and its phase is not the current one.
  bool IsGreen(int point, double time) const;

 private:
  struct Crossing {
    std::vector<float> phaseEnds;  // cumulative, seconds
  };

  std::vector<glm::vec3> positions_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> byName_;
  std::vector<int> edgeStart_;  // PointCount() + 1 entries
  std::vector<int> edgeFrom_;
  std::vector<int> edgeTo_;
  std::vector<float> edgeLength_;
  std::vector<std::uint8_t> enabled_;
  std::vector<int> crossingOf_;  // -1: no light
  std::vector<int> phaseOf_;
  std::vector<Crossing> crossings_;
};

// Level files: {"name", "position": [x, y, z], "next": [names]}; lanes {"name", "points"}.
void to_json(nlohmann::json& j, const TrafficWayPoint& point);
void from_json(const nlohmann::json& j, TrafficWayPoint& point);
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TrafficLane, name, points)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TrafficLightPhase, duration, green)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TrafficCrossing, name, phases)

}  // namespace engine::traffic
