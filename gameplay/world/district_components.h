#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/physics/physics_types.h"

// The city's named districts and the entities that track which one they are in.
namespace tarnwell::core::ecs::district {

enum class District : std::int32_t { Undefined = 0, First = 1, Second = 2, StartYard = 3 };

// The district's name as the log writes it.
std::string_view DistrictName(District district);

// One district: boxes whose centres are relative to the entity's object position.
struct DistrictComp {
  District district = District::Undefined;
  std::vector<engine::physics::Bounds> aabb;
};

// Where two districts meet.
struct DistrictConnectionPointComp {
  District districtA = District::Undefined;
  District districtB = District::Undefined;
  float radius = 0.0f;  // m
};

// The entity finds its district every updateInterval seconds.
struct InDistrictComp {
  float updateInterval = 0.0f;  // s
  District district = District::Undefined;
  float updateDelay = 0.0f;  // s until the next check
};

}  // namespace tarnwell::core::ecs::district
