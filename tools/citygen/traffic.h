#pragma once

#include <nlohmann/json.hpp>

#include "tools/citygen/citygen.h"

namespace tarnwell::tools::citygen {

// Car lanes: at every crossing, for each street coming in, a stop line 6 m short of the
// crossing's centre that goes on to every street going out but the one it came from; for each
// street going out, an exit 6 m past the centre that runs to the next crossing's stop line. Cars
// keep 2 m right of the centre line, so every street is driven both ways. Each crossing's lights
// give the x and the z streets 12 s of green in turn. Way points are "in_<i>_<j>_<d>" and
// "out_<i>_<j>_<d>" for crossing (i, j) and heading d (0 +x, 1 +z, 2 -x, 3 -z); the lane of a
// crossing is "Crossing_<i>_<j>".
nlohmann::ordered_json CityLanes(const City& city);
nlohmann::ordered_json CityCrossings(const City& city);

// The patrol car loops round this block (by block index), through its four crossings.
inline constexpr int kPatrolBlockX = 1;
inline constexpr int kPatrolBlockZ = 1;
// Whether the street from crossing (i, j) along x (or z) is one the patrol drives; no car is
// parked there.
bool OnPatrolLoop(int i, int j, bool alongX);

// The level's traffic package (lanes, crossings, the car templates; started by the traffic
// control) and the police patrol car on its loop.
void AddTraffic(const City& city, nlohmann::ordered_json& objects);

}  // namespace tarnwell::tools::citygen
