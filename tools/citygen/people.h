#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "tools/citygen/citygen.h"

namespace tarnwell::tools::citygen {

// One waypoint of the sidewalk graph: where it stands and the waypoints it sends walkers on to.
struct WayPoint {
  glm::vec3 Position{0.0f};
  std::vector<int> Next;  // indices into the graph
};

// The sidewalk graph of the city: a ring of waypoints round every block, each linked both ways
// to its neighbours on the ring, and each block corner to the corners of the blocks across the
// streets (over the crossings' zebras).
std::vector<WayPoint> SidewalkGraph(const City& city);

// The resource path of the k-th pedestrian figure.
std::string HumanPrefab(int k);
inline constexpr int kHumanPrefabs = 4;

// Makes the level walkable: the city's navigation mesh baked once the level is loaded, streets
// and crossings in area 3, parked cars left out and the car parks' floors in an area walkers do
// not walk.
void AddNavigation(nlohmann::ordered_json& objects);

// The city's people: the waypoints (triggers that send walkers on), spawners of pooled
// pedestrians in waypoints (so a spawned walker's first trigger-enter sends it off), and one
// person patrolling the park, placed for good.
void AddPeople(const City& city, nlohmann::ordered_json& objects);

}  // namespace tarnwell::tools::citygen
