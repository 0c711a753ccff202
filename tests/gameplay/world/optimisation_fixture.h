#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "../ecs_scene_fixture.h"
#include "core/config/game_config.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "gameplay/camera/camera_rig.h"

namespace tarnwell::testing {

// The optimisation systems over a scene world, with the configuration, clock, scene and a camera
// rig whose main camera stands at the origin looking along +z.
class OptimisationFixture : public EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    auto go = engine::scene::GameObject::Create(scene_, "Rig");
    rig_ = go->AddComponent<camera::CameraRig>();
    rig_->Camera = go->AddComponent<engine::render::Camera>();
  }
  template <class... Systems>
  void Start(bool withCamera = true) {
    if (!withCamera) rig_->Camera = nullptr;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    (systems_->Add<Systems>(), ...);
    systems_->Inject(&config_, &scene_.GetTime(), &scene_, rig_.Get());
    systems_->Init();
  }
  template <class S>
  S& System() {
    for (const auto& s : systems_->GetAllSystems()) {
      if (auto* found = dynamic_cast<S*>(s.get())) return *found;
    }
    throw std::logic_error("no such system");
  }
  // The world point at viewport (x, y), 20 m in front of the camera.
  glm::vec3 AtViewport(float x, float y = 0.5f) {
    return rig_->Camera->ViewportToWorldPoint(glm::vec3(x, y, 20.0f));
  }

  core::configs::GameConfig config_;
  engine::scene::Ref<camera::CameraRig> rig_;
};

}  // namespace tarnwell::testing
