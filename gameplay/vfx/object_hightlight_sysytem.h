#pragma once

#include "engine/ecs/ecs_systems.h"
#include "gameplay/vfx/damage_effect_components.h"

namespace tarnwell::core::ecs::vfx {

// Switches objects' blink animations on and off by request; with both requests in one frame the
// object ends with its blink off.
class ObjectHightlightSysytem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(enables_, disables_, blinks_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<EnableObjectHightlightComp>> enables_;
  engine::ecs::EcsFilter<engine::ecs::Inc<DisableObjectHightlightComp>> disables_;
  engine::ecs::EcsPool<ShaderBlinkAnimationComp>* blinks_ = nullptr;
};

}  // namespace tarnwell::core::ecs::vfx
