#pragma once

#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "presentation/tutorial/tutorial_components.h"
#include "presentation/tutorial/tutorial_controller.h"

namespace tarnwell::core::ecs::tutorial {

// The level's first frame checks the tutorials once; requests of gameplay code ask the
// controller to check or start one and are removed.
class TutorialSystem final : public engine::ecs::IEcsInitSystem, public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, checks_, runs_, checkPool_, runPool_, controller_, eventBus_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<CheckTutorialComp>> checks_;
  engine::ecs::EcsFilter<engine::ecs::Inc<RunTutorialComp>> runs_;
  engine::ecs::EcsPool<CheckTutorialComp>* checkPool_ = nullptr;
  engine::ecs::EcsPool<RunTutorialComp>* runPool_ = nullptr;
  engine::ecs::Custom<::tarnwell::tutorial::TutorialController> controller_;
  engine::ecs::Custom<EventBus> eventBus_;
};

}  // namespace tarnwell::core::ecs::tutorial
