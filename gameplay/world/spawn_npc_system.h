#pragma once

#include <unordered_map>
#include <unordered_set>

#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/spawn_components.h"

namespace engine::scene {
class Random;
}

namespace tarnwell::core::ecs::spawn {

// Populates a ring of city around the player and empties what it leaves behind. Each frame, in
// this order: spawners between the near and far distance ask for a pooled pedestrian (then rest
// a second), the pass ending at the first spawner whose limit the living population has reached;
// pedestrians strictly beyond the despawn distance are destroyed (back to the pool); cars asked
// to let their passengers out get them once per car life. Runs just before the spawn system,
// which serves its requests in the same frame.
class SpawnNpcSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, spawners_, living_, candidates_, players_, passengers_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // The weighted choice: r in 1..total of the weights; none for an empty list or a zero total.
  static engine::scene::Ref<engine::scene::GameObject> GetPrefab(const SpawnerData& data, int r);

  // Spawner requests made, and how many of them the pool had no idle object for.
  long long Spawned() const { return spawned_; }
  long long NewObjects() const { return newObjects_; }
  long long Despawned() const { return despawned_; }

 private:
  // The first player's position; false when there is none.
  bool PlayerPosition(glm::vec3& position) const;
  void RunSpawners();
  void Despawn();
  void SpawnPassengers();
  void LetOut(int car, const SpawnPassengersComp& request);
  // The spawner's template for this visit; none (logged once) when it is misconfigured.
  engine::scene::Ref<engine::scene::GameObject> Choose(int spawner, const SpawnerData& data);
  void CountNewObject(const engine::scene::GameObject& prefab);
  engine::scene::Random& GetRandom();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<SpawnerComp, common::GameObjectComp>,
                         engine::ecs::Exc<common::SleepComp, common::DisableComp>>
      spawners_;
  engine::ecs::EcsFilter<engine::ecs::Inc<common::HumanComp>,
                         engine::ecs::Exc<player::PlayerComp, death::DeadComp>>
      living_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<common::HumanComp, common::GameObjectComp>,
      engine::ecs::Exc<player::PlayerComp, KeepLoadedComp, common::DestroyComp, death::CorpseComp>>
      candidates_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<SpawnPassengersComp, car::CarComp>> passengers_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;

  // Spawners already reported as misconfigured, by their object's instance id.
  std::unordered_set<int> reported_;
  // Idle pooled objects this frame's requests have already claimed, by template.
  std::unordered_map<int, long long> claimed_;
  long long spawned_ = 0;
  long long newObjects_ = 0;
  long long despawned_ = 0;
};

}  // namespace tarnwell::core::ecs::spawn
