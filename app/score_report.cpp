/*
 * Follows the level from a LateUpdate hook and keeps running results that outlast it. Each frame
 * first counts new voxel damage events, then copies score and size level from the player entity.
 * Frames without a live game world change nothing, so the summary can still report the last known
 * values after a level is gone. Only the money is read at the moment of the summary.
 */
#include "app/score_report.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/city_buildings.h"
#include "app/game_world.h"
#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"
#include "voxels/destruction/destruction_components.h"

namespace tarnwell::app {

namespace {

namespace ce = core::ecs;
using engine::ecs::EcsPackedEntity;

}  // namespace

struct ScoreReport::Impl {
  explicit Impl(engine::scene::World& world) {
    // After the frame's systems and the damage that completed in it.
    hook = world.Loop().Add(engine::scene::Phase::LateUpdate, "ScoreReport", [this] { Frame(); });
  }

  void Frame() {
    engine::ecs::EcsWorld* ecs = LiveGameWorld();
    if (!ecs) return;
    CountDamage(*ecs);
    auto bodies =
        ecs->Filter<engine::ecs::Inc<ce::player::PlayerComp, ce::vulkrag::SizeDataComp>>();
    // With no matching entity the previous score and level stay; with several, the last one
    // visited wins.
    for (int entity : bodies) {
      const auto& size = bodies.Pool<ce::vulkrag::SizeDataComp>().Get(entity);
      score = size.Score;
      level = size.LevelIndex;
    }
  }

  // An event lives into the next frame, so it is counted against last frame's list.
  void CountDamage(engine::ecs::EcsWorld& ecs) {
    auto events = ecs.Filter<engine::ecs::Inc<ce::destruction::AbstractVoxelsDamageEventComp>>();
    auto& objects = ecs.GetPool<ce::common::GameObjectComp>();
    // Built anew each frame from the events that exist now, so the list cannot grow over the run.
    std::vector<EcsPackedEntity> now;
    for (int event : events) {
      const EcsPackedEntity packed = ecs.PackEntity(event);
      now.push_back(packed);
      // An event of 40 voxels present in two frames adds 40 in the first; in the second it is
      // found in seen and skipped. It still went into now, so a third frame would skip it too.
      if (std::find(seen.begin(), seen.end(), packed) != seen.end()) continue;
      const auto& damage = events.Pool<ce::destruction::AbstractVoxelsDamageEventComp>().Get(event);
      // Added before the target is looked up: damage to an entity that is gone, or has no game
      // object, counts its voxels but no building.
      voxels += damage.VoxelsDestroyed;
      int damaged = -1;
      if (!damage.Entity.Unpack(ecs, damaged) || !objects.Has(damaged)) continue;
      if (const auto* t = objects.Get(damaged).Transform.Get()) {
        // The set keeps one entry per name, so repeated damage to a building counts once.
        if (const auto* building = BuildingOf(*t)) buildings.insert(building->Name());
      }
    }
    // Replaced only after the loop, which compares against the previous frame's list.
    seen = std::move(now);
  }

  engine::scene::PhaseRegistration hook;
  std::vector<EcsPackedEntity> seen;
  std::set<std::string> buildings;  // by name: each is named once in the level
  long long voxels = 0;
  float score = 0.0f;
  int level = 0;
};

ScoreReport::ScoreReport(engine::scene::World& world) : impl_(std::make_unique<Impl>(world)) {}
ScoreReport::~ScoreReport() = default;

long long ScoreReport::VoxelsDestroyed() const {
  return impl_->voxels;
}

std::string ScoreReport::SummaryLine() const {
  core::items::ItemsService* items = nullptr;
  // Shows 0 when no items service is registered.
  const int money =
      core::ServiceLocator::TryGet(items) ? items->GetAmount(core::items::ItemType::Money) : 0;
  // Floored and converted to an integer so that 12.9 prints as 12 rather than with decimals.
  return "tarnwell: score: score " +
         std::to_string(static_cast<long long>(std::floor(impl_->score))) + ", size level " +
         std::to_string(impl_->level) + ", money " + std::to_string(money) +
         ", buildings damaged " + std::to_string(impl_->buildings.size()) + ", voxels destroyed " +
         std::to_string(impl_->voxels);
}

}  // namespace tarnwell::app
