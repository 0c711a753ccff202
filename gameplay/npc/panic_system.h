#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/waypoint_components.h"
#include "gameplay/npc/panic_components.h"

namespace tarnwell::core::ecs::npc {

// Turns panic requests into panic (a human by its own probability and time, anything else
// always, for five seconds), runs the panic time down and sends calmed walkers back to their
// nearest way point at their own speed.
class PanicSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kNonHumanPanicTime = 5.0f;  // s
  static constexpr float kPanicSpeed = 5.0f;         // m/s

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(requests_, panicking_, humans_, panics_, activated_, agents_, seekers_, scene_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void AddPanic(int entity, const AddPanicComp& request);
  void RunAway(int entity, PanicComp& panic, float dt);
  void StopPanic(int entity);
  void SeekWayPoint(int entity);
  engine::scene::Random& Random() { return scene_ ? scene_->GetRandom() : own_; }

  engine::ecs::EcsFilter<engine::ecs::Inc<AddPanicComp>> requests_;
  engine::ecs::EcsFilter<engine::ecs::Inc<PanicComp, movement::AgentComp, common::GameObjectComp>>
      panicking_;
  engine::ecs::EcsPool<common::HumanComp>* humans_ = nullptr;
  engine::ecs::EcsPool<PanicComp>* panics_ = nullptr;
  engine::ecs::EcsPool<PanicActivatedComp>* activated_ = nullptr;
  engine::ecs::EcsPool<movement::AgentComp>* agents_ = nullptr;
  engine::ecs::EcsPool<movement::NeedsClosestWayPoint>* seekers_ = nullptr;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::scene::Random own_;
};

}  // namespace tarnwell::core::ecs::npc
