/*
 * Moves vehicles along the edges of a lane graph by distance alone. A step refreshes missing or
 * disabled next-edge picks, sorts the vehicles by edge and distance into a snapshot, then measures
 * the room ahead of each one and moves it by no more than that room. Room is measured against the
 * snapshot, so a gap does not depend on which vehicle moved first. Slots are stable indexes: a
 * removed vehicle leaves its slot behind for a later Add.
 */
#include "engine/traffic/traffic_simulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::traffic {

namespace {

constexpr float kOpenRoad = std::numeric_limits<float>::max();
constexpr int kSpawnTries = 32;
// A lane the other way counts as this much farther (m^2) when a car rejoins: it takes its own
// side of the street unless that is more than about 5 m farther.
constexpr float kWrongWayCost = 25.0f;

// Returns the squared distance and, through t, the nearest point as a fraction of the segment.
// With a at 0, b at 10 on x and p at (12, 3, 0), t is clamped from 1.2 to 1 and the result is 4 +
// 9 = 13. A segment of no length gives t = 0.
float DistanceToSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float* t) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  *t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 d = p - (a + ab * *t);
  return glm::dot(d, d);
}

}  // namespace

TrafficSimulation::TrafficSimulation(LaneGraph graph, const TrafficDriving& driving,
                                     std::uint32_t seed)
    : graph_(std::move(graph)), driving_(driving), random_(seed) {
  firstOnEdge_.assign(graph_.EdgeCount(), 0);
  edgeStamp_.assign(graph_.EdgeCount(), 0);
}

int TrafficSimulation::Add(int edge, float distance, float speed) {
  if (edge < 0 || edge >= graph_.EdgeCount()) {
    throw std::out_of_range("traffic edge " + std::to_string(edge) + " of " +
                            std::to_string(graph_.EdgeCount()));
  }
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(vehicles_.size());
    vehicles_.emplace_back();
  }
  Vehicle& v = vehicles_[slot];
  v = Vehicle{};
  v.edge = edge;
  v.distance = std::clamp(distance, 0.0f, graph_.EdgeLength(edge));
  v.speed = std::max(speed, 0.0f);
  v.next = PickNext(edge);
  ++count_;
  return slot;
}

void TrafficSimulation::Remove(int slot) {
  if (!Alive(slot)) return;
  vehicles_[slot].edge = -1;
  freeSlots_.push_back(slot);
  --count_;
}

bool TrafficSimulation::Alive(int slot) const {
  return slot >= 0 && slot < SlotCount() && vehicles_[slot].edge >= 0;
}

// Searches the edges with both ends enabled. With the wrong-way cost, an opposite lane 3 m away
// scores 9 + 25 = 34: it beats a lane along the heading at 6 m (36) but loses to one at 5 m (25).
// Without a usable edge the vehicle is left unchanged.
bool TrafficSimulation::Snap(int slot, const glm::vec3& position, const glm::vec3& heading) {
  if (!Alive(slot)) return false;
  int best = -1;
  float bestD2 = kOpenRoad, bestT = 0.0f;
  for (int e = 0; e < graph_.EdgeCount(); ++e) {
    const int from = graph_.EdgeFrom(e), to = graph_.EdgeTo(e);
    if (!graph_.Enabled(from) || !graph_.Enabled(to)) continue;
    float t;
    const glm::vec3& a = graph_.Position(from);
    const glm::vec3& b = graph_.Position(to);
    float d2 = DistanceToSegment(position, a, b, &t);
    if (glm::dot(b - a, heading) < 0.0f) d2 += kWrongWayCost;
    if (d2 < bestD2) {
      best = e;
      bestD2 = d2;
      bestT = t;
    }
  }
  if (best < 0) return false;
  Vehicle& v = vehicles_[slot];
  v.edge = best;
  v.distance = bestT * graph_.EdgeLength(best);
  v.speed = 0.0f;
  v.roadEnd = false;
  v.next = PickNext(best);
  return true;
}

int TrafficSimulation::FindSpawnEdge(const glm::vec3& center, float minDistance,
                                     float maxDistance) {
  if (graph_.EdgeCount() == 0) return -1;
  const float clear = driving_.vehicleLength + driving_.spacing;
  for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
    const int e = random_.Range(0, graph_.EdgeCount());
    const int from = graph_.EdgeFrom(e);
    if (!graph_.Enabled(from) || !graph_.Enabled(graph_.EdgeTo(e))) continue;
    const glm::vec3 at = graph_.Position(from);
    const glm::vec3 d = at - center;
    const float d2 = glm::dot(d, d);
    if (d2 < minDistance * minDistance || d2 > maxDistance * maxDistance) continue;
    bool taken = false;
    // Compares straight-line distances to vehicles on every edge, since other edges may start at
    // or pass the same point.
    for (int slot = 0; slot < SlotCount() && !taken; ++slot) {
      if (!Alive(slot)) continue;
      const glm::vec3 gap = Position(slot) - at;
      taken = glm::dot(gap, gap) < clear * clear;
    }
    if (!taken) return e;
  }
  return -1;
}

// Counts the enabled successors that do not lead back, draws one index, then walks the same edges
// again to find it; both loops must apply the same filter.
int TrafficSimulation::PickNext(int edge) {
  const int at = graph_.EdgeTo(edge);
  const int back = graph_.EdgeFrom(edge);
  int choices = 0, turnBack = -1;
  for (int e = graph_.FirstEdge(at); e < graph_.EdgeEnd(at); ++e) {
    if (!graph_.Enabled(graph_.EdgeTo(e))) continue;
    if (graph_.EdgeTo(e) == back) {
      turnBack = e;
    } else {
      ++choices;
    }
  }
  if (choices == 0) return turnBack;
  int pick = random_.Range(0, choices);
  for (int e = graph_.FirstEdge(at); e < graph_.EdgeEnd(at); ++e) {
    if (!graph_.Enabled(graph_.EdgeTo(e)) || graph_.EdgeTo(e) == back) continue;
    if (pick-- == 0) return e;
  }
  return -1;
}

void TrafficSimulation::Sort() {
  order_.clear();
  for (int slot = 0; slot < SlotCount(); ++slot) {
    const Vehicle& v = vehicles_[slot];
    if (v.edge >= 0) order_.push_back(Occupant{v.edge, v.distance, slot});
  }
  std::sort(order_.begin(), order_.end(), [](const Occupant& a, const Occupant& b) {
    return a.edge != b.edge ? a.edge < b.edge : a.distance < b.distance;
  });
  // A stamp equal to stamp_ marks an edge as occupied in this step, which spares clearing the
  // array each time. On wrap-around old stamps could match again, so they are reset and 0 stays
  // unused.
  if (++stamp_ == 0) {
    std::fill(edgeStamp_.begin(), edgeStamp_.end(), 0u);
    stamp_ = 1;
  }
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const int e = order_[i].edge;
    if (edgeStamp_[e] != stamp_) {
      edgeStamp_[e] = stamp_;
      firstOnEdge_[e] = static_cast<int>(i);
    }
  }
}

// Returns the metres the vehicle may still move, negative when it is already too close. With keep
// = 5.5 + 3 = 8.5, a vehicle at 12 m behind one at 30 m gets 9.5 m. A vehicle ahead on the same
// edge settles the result, as it is met before the way point.
float TrafficSimulation::FreeDistance(int slot, std::size_t order) {
  Vehicle& v = vehicles_[slot];
  const float keep = driving_.vehicleLength + driving_.spacing;
  if (order + 1 < order_.size() && order_[order + 1].edge == v.edge) {
    return order_[order + 1].distance - v.distance - keep;
  }
  const float remaining = graph_.EdgeLength(v.edge) - v.distance;
  float free = kOpenRoad;
  const int to = graph_.EdgeTo(v.edge);
  const bool roadEnds = graph_.FirstEdge(to) == graph_.EdgeEnd(to);
  if (!graph_.Enabled(to) || (v.next < 0 && !roadEnds)) {
    free = remaining - driving_.stopGap;
  } else if (roadEnds) {
    free = remaining;  // drives off the end, where the road is left
  } else if (!graph_.IsGreen(to, time_)) {
    // Decided once per red: too close to stop at twice the comfortable braking, drive through.
    const float stopLine = remaining - driving_.stopGap;
    if (!v.sawRed) {
      v.sawRed = true;
      // At 10 m/s and 6 m/s^2 this is 100 > 24 * stopLine, so a car closer than about 4.2 m to the
      // line goes through.
      v.throughRed = v.speed * v.speed > 4.0f * driving_.deceleration * std::max(stopLine, 0.0f);
    }
    if (!v.throughRed) free = stopLine;
  } else {
    v.sawRed = false;
  }
  // The next edge counts too: 4 m left here and a vehicle 10 m into that edge give 4 + 10 - 8.5 =
  // 5.5 m.
  if (v.next >= 0 && edgeStamp_[v.next] == stamp_) {
    const Occupant& ahead = order_[firstOnEdge_[v.next]];
    if (ahead.slot != slot) free = std::min(free, remaining + ahead.distance - keep);
  }
  return free;
}

void TrafficSimulation::Advance(Vehicle& v, float dt, float free) {
  const float room = std::max(free, 0.0f);
  // This is the speed from which braking stops within room: 3 m at 6 m/s^2 allows sqrt(36) = 6
  // m/s. Slowing down takes effect at once, speeding up is limited by the acceleration.
  const float target =
      std::min(driving_.cruiseSpeed, std::sqrt(2.0f * driving_.deceleration * room));
  v.speed = target < v.speed ? target : std::min(target, v.speed + driving_.acceleration * dt);
  v.distance += std::min(v.speed * dt, room);
  float length = graph_.EdgeLength(v.edge);
  // One step can cross several short edges; the excess distance carries over to the next.
  while (v.distance >= length) {
    if (v.next < 0) {
      const int to = graph_.EdgeTo(v.edge);
      // Waits at the edge's end. roadEnd stays false when successors exist but are disabled, and
      // Step tries a new pick each time.
      v.distance = length;
      v.speed = 0.0f;
      v.roadEnd = graph_.FirstEdge(to) == graph_.EdgeEnd(to);
      return;
    }
    v.distance -= length;
    v.edge = v.next;
    v.sawRed = false;
    v.next = PickNext(v.edge);
    length = graph_.EdgeLength(v.edge);
  }
}

void TrafficSimulation::Step(float dt) {
  time_ += dt;
  for (Vehicle& v : vehicles_) {
    // A way point disabled or enabled since the pick changes where the vehicle may go.
    if (v.edge >= 0 && (v.next < 0 || !graph_.Enabled(graph_.EdgeTo(v.next)))) {
      v.next = PickNext(v.edge);
    }
  }
  Sort();
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const int slot = order_[i].slot;
    Advance(vehicles_[slot], dt, FreeDistance(slot, i));
  }
}

// The slot must be alive: a free one has edge -1, which is no valid index.
glm::vec3 TrafficSimulation::Position(int slot) const {
  const Vehicle& v = vehicles_[slot];
  const glm::vec3& a = graph_.Position(graph_.EdgeFrom(v.edge));
  const glm::vec3& b = graph_.Position(graph_.EdgeTo(v.edge));
  return a + (b - a) * (v.distance / graph_.EdgeLength(v.edge));
}

glm::vec3 TrafficSimulation::Heading(int slot) const {
  const Vehicle& v = vehicles_[slot];
  const glm::vec3 d =
      graph_.Position(graph_.EdgeTo(v.edge)) - graph_.Position(graph_.EdgeFrom(v.edge));
  const float len = glm::length(d);
  return len > 0.0f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace engine::traffic
