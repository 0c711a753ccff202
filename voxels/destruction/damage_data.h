/*
 * Carries the place and size of a cut to voxel code through the IDamageData interface.
 */
#pragma once

#include <glm/vec3.hpp>

#include "voxels/engine/destructions/damage_data.h"

namespace tarnwell::core::ecs::destruction {

// One sphere cut: a world point and a radius, both settable.
class DamageData final : public quillast::voxel_engine::destructions::IDamageData {
 public:
  // Both values are stored as given, without a range check, so a zero or negative radius reaches
  // the reader unchanged.
  DamageData(const glm::vec3& worldPoint, float radius)
      : worldPoint_(worldPoint), radius_(radius) {}
  glm::vec3 WorldPoint() const override { return worldPoint_; }
  void SetWorldPoint(const glm::vec3& point) { worldPoint_ = point; }
  float Radius() const override { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

 private:
  glm::vec3 worldPoint_;
  float radius_;
};

}  // namespace tarnwell::core::ecs::destruction
