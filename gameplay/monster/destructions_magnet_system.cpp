/*
 * Draws dead bodies and debris towards a magnet point, holding each flight in a MagnetForceComp. A
 * run starts flights for objects within reach, advances the flights under way and then expires the
 * timers of finished debris. An object that arrives trades its force for a collapsed mark and a
 * score request that names the magnet's owner.
 */
#include "gameplay/monster/destructions_magnet_system.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/common/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/random.h"
#include "engine/scene/transform.h"
#include "voxels/destruction/custom_dynamic_voxels_object.h"

namespace tarnwell::core::ecs::vulkrag {

void DestructionsMagnetSystem::Init(engine::ecs::EcsSystems&) {
  if (config_) magnet_ = config_->MagnetConfig;
  // Squared once so that the reach test needs no square root; it has to be renewed if Radius
  // changes.
  radiusSquared_ = magnet_.Radius * magnet_.Radius;
}

void DestructionsMagnetSystem::Run(engine::ecs::EcsSystems&) {
  // The first owner found is the one served. Without an owner or a live point the run ends early,
  // and flights under way pause where they are.
  int owner = -1;
  for (int entity : owners_) {
    owner = entity;
    break;
  }
  if (owner < 0) return;
  const engine::scene::Transform* point = owners_.Pool<MagnetPointComp>().Get(owner).Point.Get();
  if (!point) return;
  const glm::vec3 magnet = point->Position();
  auto& objects = deadBodies_.Pool<common::GameObjectComp>();
  for (int entity : deadBodies_) {
    const auto& object = objects.Get(entity);
    // A hidden body has been dealt with already.
    if (!object.GameObject || !object.GameObject->ActiveInHierarchy()) continue;
    if (object.Transform) MagetTransform(entity, *object.Transform, magnet, owner);
  }
  auto& pieces = debris_.Pool<destruction::FracturePartComp>();
  for (int entity : debris_) {
    // A piece destroyed meanwhile is skipped.
    if (auto* piece = pieces.Get(entity).Fracture.Get())
      MagetTransform(entity, piece->GetTransform(), magnet, owner);
  }
  const float dt = common::FrameDeltaTime(time_, "DestructionsMagnetSystem");
  for (int entity : flying_) Fly(entity, magnet, dt);
  // The debris factory takes the piece back in this frame.
  auto& timers = finishedDebris_.Pool<destruction::FractureTimerComp>();
  for (int entity : finishedDebris_) {
    timers.Get(entity).Timer = 0;
    collapsed_->Del(entity);
  }
}

void DestructionsMagnetSystem::Fly(int entity, const glm::vec3& magnet, float dt) {
  MagnetForceComp& force = forces_->Get(entity);
  engine::scene::Transform* transform = force.Transform.Get();
  if (!transform) return;  // its object is gone; the other flights go on
  // Progress runs from 0 to 1, so a Speed of 0.5 takes two seconds.
  force.Progress += dt * force.Speed;
  const float t = force.Progress;
  // The step covers this share of the distance still left, not of the starting distance, so the
  // flight follows a moving magnet. At t = 0.5 it is 0.25, and from t = 1 it is the whole rest.
  const float u = std::min(t * t, 1.0f);
  // Sideways drift grows with the magnet's height: limits 1 and 3 with a normalizer of 10 give 2
  // at height 5.
  const float d = magnet_.DistortionMinMax.x +
                  (magnet_.DistortionMinMax.y - magnet_.DistortionMinMax.x) *
                      std::clamp(magnet.y / magnet_.DistortionHeightNormalizer, 0.0f, 1.0f);
  // A parabola that is 0 at t = 0, 1 at t = 0.5 and 0 again at t = 1, so the drift fades out on
  // arrival.
  const float b = 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f);
  const glm::vec3 p = transform->Position();
  transform->SetPosition(p + (magnet - p) * u + force.DistortionDirection * b * d);
  const glm::vec3 s = transform->LocalScale();
  transform->SetLocalScale(s + (force.TargetScale - s) * u);
  transform->Rotate(force.DistortionDirection * dt * t * magnet_.RotationSpeed);
  if (t < 1.0f) return;
  collapsed_->Add(entity);
  scoreRequests_->Add(entity).ScoreOwner = force.MagnetOwner;
  // Deleted last, because `force` refers to this component and its owner is read just above.
  forces_->Del(entity);
}

void DestructionsMagnetSystem::MagetTransform(int entity, engine::scene::Transform& transform,
                                              const glm::vec3& magnetPos, int magnetOwnerEntity) {
  const glm::vec3 offset = transform.Position() - magnetPos;
  // Height is ignored: with radius 5, an offset of (3, 40, 4) gives 25 and is still in reach.
  if (offset.x * offset.x + offset.z * offset.z > radiusSquared_) return;
  engine::scene::Random* random = sceneWorld_ ? &sceneWorld_->GetRandom() : nullptr;
  MagnetForceComp& force = forces_->Add(entity);
  force.Transform = engine::scene::Ref<engine::scene::Transform>(&transform);
  force.TargetScale = transform.LocalScale() * magnet_.MagnetObjectTargetScale;
  force.MagnetOwner = world_->PackEntity(magnetOwnerEntity);
  // Without a random source the direction is zero, which removes both drift and rotation, and the
  // speed is the lower limit.
  force.DistortionDirection = random ? random->InsideUnitSphere() : glm::vec3(0.0f);
  force.Speed =
      random ? random->Range(magnet_.SpeedMinMax.x, magnet_.SpeedMinMax.y) : magnet_.SpeedMinMax.x;
  force.Progress = 0.0f;
}

}  // namespace tarnwell::core::ecs::vulkrag
