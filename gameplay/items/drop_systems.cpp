/*
 * Turns deaths into pickups in three stages that hand work on through components. Rolling reads
 * the rewards of a dead entity and creates a new entity with a DropItemComp for each roll that
 * picks something. Spawning puts a prefab request and timers on that same entity, and expiry
 * counts timed drops down and marks them with DestroyComp. Without a config nothing is locked and
 * no item has a definition; without player data the level is taken as 0.
 */
#include "gameplay/items/drop_systems.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/common/frame_time.h"
#include "core/config/game_config.h"
#include "core/data/player_save_data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/monster/player_service.h"

namespace tarnwell::core::ecs::items {

namespace {

using core::items::ItemDef;
using core::items::ItemType;

// Roll sums the weights and ChooseReward walks them, both through this clamp; if the two
// disagreed, a draw could run past the last reward or favour the wrong one.
int Weight(const Reward& reward) {
  return std::max(reward.weight, 0);
}

std::string ObjectName(const common::GameObjectComp& object, int entity) {
  const engine::scene::GameObject* go = object.GameObject.Get();
  return (go ? "'" + go->Name() + "'" : "an object") + " (entity " + std::to_string(entity) + ")";
}

}  // namespace

std::set<ItemType> DeadDropSystem::LockedTypes(const std::vector<ItemDef>& defs, int level) {
  std::set<ItemType> locked;
  for (const ItemDef& def : defs) {
    // A requirement equal to the level is met: at level 3 an item that requires 3 is open and one
    // that requires 4 is locked. Among duplicate definitions, one above the level is enough to
    // lock the type.
    if (def.PlayerLevelRequired > level) locked.insert(def.ItemType);
  }
  return locked;
}

int DeadDropSystem::ChooseReward(const std::vector<Reward>& rewards,
                                 const std::set<ItemType>& locked, int d) {
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    if (locked.count(rewards[i].itemType)) continue;
    // With open weights 3 and 1, draws 1 to 3 bring d to 0 or below at the first reward, while 4
    // leaves 1 and falls to the second. The index returned counts locked rewards too, so it fits
    // the full list.
    d -= Weight(rewards[i]);
    if (d <= 0) return static_cast<int>(i);
  }
  return -1;
}

engine::scene::Random& DeadDropSystem::GetRandom() {
  return scene_ ? scene_->GetRandom() : random_;
}

void DeadDropSystem::Run(engine::ecs::EcsSystems&) {
  if (_filter.IsEmpty()) return;
  const int level = playerService_ && playerService_->PlayerSaveData
                        ? playerService_->PlayerSaveData->Data().level
                        : 0;
  // A static empty list lets the conditional below bind a reference either way instead of copying
  // the definitions.
  static const std::vector<ItemDef> kNone;
  const std::set<ItemType> locked =
      LockedTypes(config_ ? config_->ItemsConfig.ItemsDef : kNone, level);
  auto& rewards = _filter.Pool<DropRewardComp>();
  for (int entity : _filter) {
    Roll(entity, locked);
    // Without the component the entity leaves the filter, so a body that stays dead is not rolled
    // again. This has to follow Roll, which reads the component by reference.
    rewards.Del(entity);
  }
}

void DeadDropSystem::Roll(int entity, const std::set<ItemType>& locked) {
  const DropRewardComp& reward = _filter.Get<DropRewardComp>(entity);
  const common::GameObjectComp& object = _filter.Get<common::GameObjectComp>(entity);
  const bool badWeight = std::any_of(reward.rewards.begin(), reward.rewards.end(),
                                     [](const Reward& r) { return r.weight < 0; });
  if (badWeight || reward.count < 0) {
    engine::scene::LogError("DeadDropSystem: the drops of " + ObjectName(object, entity) +
                            " have a negative weight or count; counted as 0");
  }
  int sum = 0;
  // Locked rewards add nothing here and are skipped by ChooseReward, so their share of the odds
  // passes to the open ones.
  for (const Reward& r : reward.rewards) sum += locked.count(r.itemType) ? 0 : Weight(r);
  const glm::vec3 at = object.Transform ? object.Transform->Position() : glm::vec3(0.0f);
  auto& drops = world_->GetPool<DropItemComp>();
  for (int roll = 0; roll < reward.count; ++roll) {
    // Draws start at 1 so that a reward of weight 0 cannot be picked. When everything is locked or
    // weightless, no subtraction brings 1 down to 0, and the roll yields nothing.
    const int d = GetRandom().Range(1, sum + 1);
    const int chosen = ChooseReward(reward.rewards, locked, d);
    if (chosen < 0) continue;
    const float angle = glm::radians(GetRandom().Range(0.0f, 360.0f));
    DropItemComp& drop = drops.Add(world_->NewEntity());
    drop.Item = reward.rewards[static_cast<std::size_t>(chosen)].itemType;
    drop.Amount = reward.rewards[static_cast<std::size_t>(chosen)].amount;
    drop.Placement = core::items::EResourceChangePlacement::DeadDrop;
    // Sine and cosine of one angle give a horizontal offset of length 1: 90 degrees lands at +1 on
    // x, at the body's own height.
    drop.Position = at + glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
    ++rolled_;
  }
}

bool DropItemSpawnSystem::TryGetItemConfig(ItemType itemType, ItemDef& itemConfig) const {
  itemConfig = ItemDef{};
  if (!config_) return false;
  for (const ItemDef& def : config_->ItemsConfig.ItemsDef) {
    if (def.ItemType == itemType) {
      itemConfig = def;
      return true;
    }
  }
  return false;
}

engine::scene::Ref<engine::scene::GameObject> DropItemSpawnSystem::Template(const ItemDef& def) {
  engine::scene::Ref<engine::scene::GameObject> found;
  // A type that failed once is not looked up again by this system, so its later drops are removed
  // without another load or error.
  if (templateReported_.count(def.ItemType)) return found;
  if (scene_ && !def.Prefab.empty() && !engine::scene::Resources::CheckPath(def.Prefab)) {
    found = scene_->GetResources().Load<engine::scene::GameObject>(def.Prefab);
  }
  if (!found && templateReported_.insert(def.ItemType).second) {
    engine::scene::LogError("DropItemSpawnSystem: the Prefab '" + def.Prefab + "' of item " +
                            core::items::ItemTypeName(def.ItemType) +
                            " names no template; its drops are removed");
  }
  return found;
}

void DropItemSpawnSystem::Run(engine::ecs::EcsSystems&) {
  auto& drops = _dropItemsFilter.Pool<DropItemComp>();
  auto& spawns = world_->GetPool<common::SpawnPrefabComp>();
  for (int entity : _dropItemsFilter) {
    // Its object comes with the next run of the spawn system.
    if (spawns.Has(entity)) continue;
    const DropItemComp drop = drops.Get(entity);
    ItemDef def;
    if (!TryGetItemConfig(drop.Item, def)) {
      if (undefinedReported_.insert(drop.Item).second) {
        engine::scene::LogError("DropItemSpawnSystem: item " +
                                core::items::ItemTypeName(drop.Item) +
                                " has no ItemDef; its drops wait");
      }
      // The drop keeps its component and is tried again on the next run; only the error is limited
      // to one per type.
      continue;
    }
    auto prefab = Template(def);
    if (!prefab) {
      world_->DelEntity(entity);
      continue;
    }
    common::SpawnPrefabComp& spawn = spawns.Add(entity);
    spawn.Prefab = prefab;
    spawn.Position = drop.Position;
    spawn.Entity = entity;
    // The request names the drop's own entity, which already carries the item, amount and timers.
    spawn.ReuseEntity = true;
    world_->GetPool<vulkrag::MagnetDelayComp>().GetOrAdd(entity).Timer = DropCollectionDelay;
    // With a time of 0 or less no timer is added, so DropDisappearSystem does not match the drop
    // and it does not expire.
    if (def.DropDestroyTime > 0.0f) {
      world_->GetPool<DropDisappearComp>().GetOrAdd(entity).Timer = def.DropDestroyTime;
    }
    ++spawned_;
  }
}

void DropDisappearSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "DropDisappearSystem");
  auto& timers = _disappearFilter.Pool<DropDisappearComp>();
  for (int entity : _disappearFilter) {
    float& timer = timers.Get(entity).Timer;
    timer -= dt;
    if (timer > 0.0f) continue;
    // The filter excludes DestroyComp, so an expired drop is marked and counted once even if it
    // outlives this frame.
    destroys_->Add(entity);
    ++expired_;
  }
}

}  // namespace tarnwell::core::ecs::items
