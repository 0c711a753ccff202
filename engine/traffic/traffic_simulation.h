#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/random.h"
#include "engine/traffic/lane_graph.h"

namespace engine::traffic {

// How vehicles drive on the lanes.
struct TrafficDriving {
  float cruiseSpeed = 10.0f;   // m/s
  float acceleration = 3.0f;   // m/s^2
  float deceleration = 6.0f;   // m/s^2, comfortable braking
  float vehicleLength = 5.5f;  // m, bumper to bumper
  float spacing = 3.0f;        // m kept free to the vehicle ahead
  float stopGap = 1.0f;        // m short of a red light's way point
};

// The vehicles on a lane graph, without scene objects or physics. Each vehicle is on one edge
// at a distance from its start and has already picked the edge it takes next, so it can keep
// its distance to the vehicle ahead on either. Vehicles slow down to keep `spacing` to the one
// ahead, stop before red lights and before a way point with no usable successor, and pick a
// random enabled successor (turning back only when nothing else is left) at each way point.
class TrafficSimulation {
 public:
  TrafficSimulation(LaneGraph graph, const TrafficDriving& driving, std::uint32_t seed);

  LaneGraph& Graph() { return graph_; }
  const LaneGraph& Graph() const { return graph_; }
  const TrafficDriving& Driving() const { return driving_; }
  double Time() const { return time_; }

  // Returns the vehicle's slot; slots of removed vehicles are reused.
  int Add(int edge, float distance, float speed = 0.0f);
  void Remove(int slot);
  bool Alive(int slot) const;
  int Count() const { return count_; }
  int SlotCount() const { return static_cast<int>(vehicles_.size()); }

  // Puts a vehicle on the enabled edge nearest to `position`, preferring edges that run along
  // `heading` (none: no preference).
  bool Snap(int slot, const glm::vec3& position, const glm::vec3& heading = glm::vec3(0.0f));
  // A free place to put a vehicle: the start of an enabled edge whose way point lies between
  // minDistance and maxDistance of `center`, with no vehicle near. Edge index, or -1.
  int FindSpawnEdge(const glm::vec3& center, float minDistance, float maxDistance);

  void Step(float dt);

  glm::vec3 Position(int slot) const;
  glm::vec3 Heading(int slot) const;  // unit, along the edge
  float Speed(int slot) const { return vehicles_[slot].speed; }
  int Edge(int slot) const { return vehicles_[slot].edge; }
  // The vehicle reached a way point with no successors at all: the road ends there.
  bool AtRoadEnd(int slot) const { return vehicles_[slot].roadEnd; }

 private:
  struct Vehicle {
    int edge = -1;  // -1: free slot
    int next = -1;  // the edge after this one, -1 when none is usable
    float distance = 0.0f;
    float speed = 0.0f;
    bool roadEnd = false;
    bool sawRed = false;      // the light ahead turned red while on this edge...
    bool throughRed = false;  // ...too late to stop for it
  };
  struct Occupant {
    int edge;
    float distance;
    int slot;
  };

  int PickNext(int edge);
  void Sort();
  float FreeDistance(int slot, std::size_t order);
  void Advance(Vehicle& v, float dt, float free);

  LaneGraph graph_;
  TrafficDriving driving_;
  scene::Random random_;
  double time_ = 0.0;
  std::vector<Vehicle> vehicles_;
  std::vector<int> freeSlots_;
  int count_ = 0;
  // Per step: vehicles by (edge, distance), and where each edge's first one sits in that list.
  std::vector<Occupant> order_;
  std::vector<int> firstOnEdge_;
  std::vector<std::uint32_t> edgeStamp_;
  std::uint32_t stamp_ = 0;
};

}  // namespace engine::traffic
