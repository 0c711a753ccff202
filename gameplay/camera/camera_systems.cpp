/*
 * Turns the brain's forward vector into a flat heading for two groups of input entities, and hands
 * queued offset requests to the rig. Both systems throw when no rig is injected. The heading is
 * worked out once per run, so both groups receive the same value, while an offset request is
 * deleted once it has been passed on and so acts a single time.
 */
#include "gameplay/camera/camera_systems.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/scene/transform.h"
#include "gameplay/camera/camera_rig.h"

namespace tarnwell::core::ecs::camera {

float SignedHeading(const glm::vec3& forward) {
  const glm::vec3 flat(forward.x, 0.0f, forward.z);
  const glm::vec3 world(0.0f, 0.0f, 1.0f);
  const float lengths = std::sqrt(glm::dot(flat, flat) * glm::dot(world, world));
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  const float cosine = std::clamp(glm::dot(flat, world) / lengths, -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 57.29578f;
  // acos covers only 0 to 180, so x supplies the sign: forward (-1, 0, 0) has cosine 0, angle 90
  // and returns -90.
  return flat.x < 0.0f ? -angle : angle;
}

namespace {

CameraDirectionComp HeadingOf(const glm::vec3& forward) {
  const glm::vec3 flat(forward.x, 0.0f, forward.z);
  const float length = glm::length(flat);
  return {SignedHeading(forward), length > 1e-5f ? flat / length : glm::vec3(0.0f)};
}

}  // namespace

template <class Filter>
void CameraDirectionSystem::Write(Filter& filter, const CameraDirectionComp& value) {
  std::vector<int> entities;
  for (int entity : filter) entities.push_back(entity);
  for (int entity : entities) {
    if (!directions_->Has(entity)) directions_->Add(entity);
    directions_->Get(entity) = value;
  }
}

void CameraDirectionSystem::Run(engine::ecs::EcsSystems&) {
  if (!rig_) throw std::logic_error("CameraDirectionSystem needs the CameraRig injected");
  if (!rig_->Brain) return;  // a rig without its brain has no heading to give
  const CameraDirectionComp value = HeadingOf(rig_->Brain->GetTransform().Forward());
  Write(inCar_, value);
  Write(onFoot_, value);
}

void CameraDistanceSystem::Run(engine::ecs::EcsSystems&) {
  if (!rig_) throw std::logic_error("CameraDistanceSystem needs the CameraRig injected");
  auto& requests = requests_.Pool<ChangeCameraOffsetComp>();
  std::vector<int> entities;
  for (int entity : requests_) entities.push_back(entity);
  for (int entity : entities) {
    const ChangeCameraOffsetComp request = requests.Get(entity);
    if (request.ChangeImmediate) {
      rig_->SetOffsetImmediate(request.Offset);
    } else {
      rig_->SetOffset(request.Offset);
    }
    // SetOffset returns while its blend goes on, so the request can go at once; left in place, it
    // would start another blend on the next run.
    requests.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::camera
