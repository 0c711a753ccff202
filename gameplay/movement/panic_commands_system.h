#pragma once

#include <array>
#include <cstdint>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/object.h"
#include "engine/scene/random.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/npc/panic_components.h"
#include "gameplay/police/police_components.h"

namespace engine::physics {
class Collider;
}

namespace tarnwell::core::ecs::movement {

// Turns each panic command into panic requests: every human (not the player, not police, not
// already asked) among the first ten "NPC" colliders in its sphere is asked to panic with its
// own probability. Commands live one frame.
class ProcessPanicCommandsSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr int kBufferSize = 10;

  ProcessPanicCommandsSystem();
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, commands_, humans_, players_, police_, requests_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void Frighten(const engine::physics::Collider& collider);
  engine::scene::Random& Random() { return scene_ ? scene_->GetRandom() : own_; }

  std::uint32_t _layerMask = 0;
  std::array<engine::scene::Ref<engine::physics::Collider>, kBufferSize> buffer_;
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<PanicCommandComp>> commands_;
  engine::ecs::EcsPool<common::HumanComp>* humans_ = nullptr;
  engine::ecs::EcsPool<player::PlayerComp>* players_ = nullptr;
  engine::ecs::EcsPool<police::PoliceUnitComp>* police_ = nullptr;
  engine::ecs::EcsPool<npc::AddPanicComp>* requests_ = nullptr;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::scene::Random own_;
};

}  // namespace tarnwell::core::ecs::movement
