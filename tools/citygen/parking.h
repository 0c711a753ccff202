#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "tools/citygen/citygen.h"
#include "tools/citygen/pond.h"

namespace tarnwell::tools::citygen {

// The city's cars park off the streets, whose two lanes leave no room beside them: a car park
// takes a whole lot of a block, two rows of three bays that open onto one of the lot's streets.
inline constexpr int kCarParkSize = 24;  // voxels square, a lot
inline constexpr const char* kCarParkModel = "Voxels/City/CarPark";
// Walkers leave this area (the pond's) out of their masks: the bake does not see the parked
// cars, so the car parks' floors keep people from walking through them.
inline constexpr int kCarParkArea = kPondArea;

// The car park's paving and bay lines, its entrance along the model's z = 0 edge.
voxelgen::Grid CarParkModel();

// One bay of a car park whose model is turned by `lotYaw`: where the footprint of its car
// starts, in voxels from the lot's corner, and the car's yaw, facing the entrance.
struct Bay {
  glm::vec2 Min{0.0f};
  int Yaw = 0;
};
std::vector<Bay> CarParkBays(int lotYaw);

}  // namespace tarnwell::tools::citygen
