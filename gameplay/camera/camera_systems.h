#pragma once

#include <glm/vec3.hpp>

#include "engine/ecs/ecs_systems.h"
#include "gameplay/camera/camera_components.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "presentation/input/input_components.h"

namespace tarnwell::core::ecs::camera {

// The signed heading of a forward vector: the angle in degrees from world +Z to its flattened
// form about world up, positive toward +X (0 counted positive), 0 when it is (almost) vertical.
float SignedHeading(const glm::vec3& forward);

// Publishes the main camera's flat heading on every entity that takes player input.
class CameraDirectionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(inCar_, onFoot_, directions_, rig_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  template <class Filter>
  void Write(Filter& filter, const CameraDirectionComp& value);

  engine::ecs::EcsFilter<engine::ecs::Inc<input::InputComp, car::InCarComp>> inCar_;
  engine::ecs::EcsFilter<engine::ecs::Inc<input::InputComp>, engine::ecs::Exc<car::InCarComp>>
      onFoot_;
  engine::ecs::EcsPool<CameraDirectionComp>* directions_ = nullptr;
  engine::ecs::Custom<tarnwell::camera::CameraRig> rig_;
};

// Carries out camera-offset requests on the rig.
class CameraDistanceSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(requests_, rig_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<ChangeCameraOffsetComp>> requests_;
  engine::ecs::Custom<tarnwell::camera::CameraRig> rig_;
};

}  // namespace tarnwell::core::ecs::camera
