#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/common/common_components.h"
#include "core/config/items_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/items/drop_components.h"

namespace engine::scene {
class World;
}
namespace tarnwell::core::configs {
struct GameConfig;
}
namespace tarnwell::player {
class PlayerService;
}

namespace tarnwell::core::ecs::items {

// Rolls the drops of creatures that have just died, among the rewards the player's level has
// unlocked, and lays each one unit from the body in a direction of its own.
class DeadDropSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, _filter, config_, playerService_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // The item types whose PlayerLevelRequired is above `level`.
  static std::set<core::items::ItemType> LockedTypes(const std::vector<core::items::ItemDef>& defs,
                                                     int level);
  // The reward a draw `d` (1..S) picks, walking the unlocked rewards in order; -1 for none.
  // Negative weights count as 0.
  static int ChooseReward(const std::vector<Reward>& rewards,
                          const std::set<core::items::ItemType>& locked, int d);

  long long Rolled() const { return rolled_; }

 private:
  void Roll(int entity, const std::set<core::items::ItemType>& locked);
  engine::scene::Random& GetRandom();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<death::DeadComp, DropRewardComp, common::GameObjectComp>>
      _filter;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<tarnwell::player::PlayerService> playerService_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::scene::Random random_;
  long long rolled_ = 0;
};

// Turns each new drop into a request for its item's template, held back from pickup for a
// second, with a lifetime when its item has one.
class DropItemSpawnSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float DropCollectionDelay = 1.0f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, _dropItemsFilter, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // A copy of the first definition of `itemType`; false and a default record when none.
  bool TryGetItemConfig(core::items::ItemType itemType, core::items::ItemDef& itemConfig) const;

  long long Spawned() const { return spawned_; }

 private:
  // The item's template; none (with one error per type) when its path is empty or names nothing.
  engine::scene::Ref<engine::scene::GameObject> Template(const core::items::ItemDef& def);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<DropItemComp>, engine::ecs::Exc<common::GameObjectComp>>
      _dropItemsFilter;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  std::set<core::items::ItemType> undefinedReported_;
  std::set<core::items::ItemType> templateReported_;
  long long spawned_ = 0;
};

// Removes timed drops whose lifetime has run out.
class DropDisappearSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(_disappearFilter, destroys_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  long long Expired() const { return expired_; }

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<DropItemComp, DropDisappearComp>,
                         engine::ecs::Exc<common::DestroyComp>>
      _disappearFilter;
  engine::ecs::EcsPool<common::DestroyComp>* destroys_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
  long long expired_ = 0;
};

}  // namespace tarnwell::core::ecs::items
