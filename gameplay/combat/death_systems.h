/*
 * Declares the systems that take an entity from a death request to its removal. They share no
 * members: DieSystem sets DeadComp, and the car, corpse and fall systems include or exclude it in
 * their filters. Inject must come before Run, because the world pointer starts null and is filled
 * there.
 */
#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/in_car_comp.h"

namespace tarnwell::core::ecs::death {

// Turns death requests into the permanent dead state and runs the death's scene actions.
class DieSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, dying_, eventBus_); }
  void Run(engine::ecs::EcsSystems&) override { Die(); }
  void Die();

  long long Deaths() const { return deaths_; }

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  // The exclusion makes death happen once: a DieComp on an entity that already has DeadComp is not
  // matched.
  engine::ecs::EcsFilter<engine::ecs::Inc<DieComp>, engine::ecs::Exc<DeadComp>> dying_;
  long long deaths_ = 0;
  engine::ecs::Custom<EventBus> eventBus_;
};

// Gets the player out of a dead car, every frame it is still registered in it.
class DeadSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, deadCars_, passengers_, config_, eventBus_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<DeadComp, car::CarComp>> deadCars_;
  // Paired with deadCars_ through the car entity stored in InCarComp; occupants other than the
  // player are not matched.
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, car::InCarComp>> passengers_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<EventBus> eventBus_;
};

// Dead people other than the player disappear after a while, with the corpse effect.
class CorpseSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, dead_, corpses_, config_, time_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void PlayDisappearEffect(const glm::vec3& at);

  engine::ecs::EcsWorld* world_ = nullptr;
  // Dead humans not yet counting down. Adding CorpseComp moves an entity from here to corpses_;
  // the player gets no corpse delay.
  engine::ecs::EcsFilter<engine::ecs::Inc<common::HumanComp, DeadComp>,
                         engine::ecs::Exc<player::PlayerComp, common::DestroyComp, CorpseComp>>
      dead_;
  // GameObjectComp is required, so the delay of an entity without it does not run down.
  engine::ecs::EcsFilter<engine::ecs::Inc<common::GameObjectComp, CorpseComp>,
                         engine::ecs::Exc<common::DestroyComp>>
      corpses_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> scene_;
};

// Catches what falls out of the world: the living get a grace time below the kill height, props
// far below are destroyed.
class UnderworldDeathSystem final : public engine::ecs::IEcsRunSystem {
 public:
  // Compared with the height y. Exactly -5 still counts as above.
  static constexpr float KillLevel = -5.0f;
  // Seconds of grace, given afresh for each fall.
  static constexpr float UndergroundTimer = 2.0f;
  // For props only: at -20 a prop is left alone, at -51 it is marked for destruction.
  static constexpr float DestroyLevel = -50.0f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, living_, timers_, props_, eventBus_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void Doomed(int entity);
  void DoomedPlayer(int entity);
  static float Height(const common::GameObjectComp& object);

  engine::ecs::EcsWorld* world_ = nullptr;
  // Dead entities drop out, so a corpse that keeps falling is not doomed again.
  engine::ecs::EcsFilter<engine::ecs::Inc<common::GameObjectComp, health::HealthComp>,
                         engine::ecs::Exc<DeadComp>>
      living_;
  // Not limited to the living, so a dead entity back above the kill height loses its timer too.
  engine::ecs::EcsFilter<engine::ecs::Inc<common::GameObjectComp, UndergroundDeathTimerComp>>
      timers_;
  // Things with health that are neither car, human nor player. DestroyComp is excluded so that a
  // marked prop is not marked twice.
  engine::ecs::EcsFilter<
      engine::ecs::Inc<common::GameObjectComp, health::HealthComp>,
      engine::ecs::Exc<common::DestroyComp, car::CarComp, common::HumanComp, player::PlayerComp>>
      props_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::death
