/*
 * Runs the interaction points as a fixed chain of passes that pass their results on through
 * components. Served requests and run-down cooldowns come first, then usability is judged, and the
 * later passes read that verdict through filters on CanInteractObjectComp. Indicators and panels
 * are not built here: a spawn request names the entity they are to use, and the point keeps that
 * entity in packed form, unpacking it before each use. Hiding an indicator is likewise a request,
 * which the following run serves.
 */
#include "gameplay/world/interaction_system.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/common/frame_time.h"
#include "core/config/game_config.h"
#include "core/data/player_save_data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_service.h"
#include "presentation/ui/hud/level_restricted_panel.h"

namespace tarnwell::core::ecs::interactions {

namespace {

// A point without a Transform counts as standing at the world origin, so its distance to the
// player is measured from there.
glm::vec3 PointPosition(const InteractionObjectComp& point) {
  return point.InteractionPoint ? point.InteractionPoint->Position() : glm::vec3(0.0f);
}

// Adds the component only where it is missing, so asking twice leaves one record.
template <class T>
void Ensure(engine::ecs::EcsWorld& world, int entity) {
  auto& pool = world.GetPool<T>();
  if (!pool.Has(entity)) pool.Add(entity);
}

template <class T>
void Remove(engine::ecs::EcsWorld& world, int entity) {
  auto& pool = world.GetPool<T>();
  if (pool.Has(entity)) pool.Del(entity);
}

}  // namespace

// The order matters: a cooldown that ends in this run no longer holds the point back in
// JudgeUsability, and a point found usable gets its indicator and loses its old lock in the same
// run.
void InteractionSystem::Run(engine::ecs::EcsSystems&) {
  const int level = PlayerLevel();
  ServeVisibilityRequests();
  CountDownCooldowns();
  JudgeUsability(level);
  SpawnIndicators();
  HideIndicators();
  InteractionRestrictions(level);
}

// Without the service or its save data the level is 0, which locks each point that requires level
// 1 or more.
int InteractionSystem::PlayerLevel() const {
  if (!playerService_ || !playerService_->PlayerSaveData) return 0;
  return playerService_->PlayerSaveData->Data().level;
}

// The filter also asks for an indicator link, so a request on a point that has none yet waits
// until the link is added.
void InteractionSystem::ServeVisibilityRequests() {
  auto& requests = visibilityRequests_.Pool<InteractionPointChangeVisibilityComp>();
  for (int point : visibilityRequests_) {
    const bool active = requests.Get(point).IsActive;
    int indicator = -1;
    const auto& link = visibilityRequests_.Get<InteractionIndicatorLinkComp>(point);
    if (link.InteractionIndicatorEntity.Unpack(world_, indicator)) {
      if (objects_->Has(indicator)) {
        if (auto* go = objects_->Get(indicator).GameObject.Get()) go->SetActive(active);
      }
      // The marker changes only while the indicator entity lives, because HideIndicators takes it
      // as the sign that there is something to hide.
      if (active) {
        Ensure<VisibleInteractionIndicatorComp>(*world_, point);
      } else {
        Remove<VisibleInteractionIndicatorComp>(*world_, point);
      }
    }
    // The request is used up even when the indicator is gone; otherwise it would come back every
    // run.
    requests.Del(point);
  }
}

void InteractionSystem::CountDownCooldowns() {
  const float dt = common::FrameDeltaTime(time_, "InteractionSystem");
  auto& cooldowns = cooling_.Pool<InteractionCooldownComp>();
  for (int point : cooling_) {
    // With 0.05 s left and frames of 0.02 s the timer goes 0.03, 0.01, -0.01, and the record goes
    // in the third run. The reference must not be used after Del.
    float& timer = cooldowns.Get(point).Timer;
    timer -= dt;
    if (timer <= 0.0f) cooldowns.Del(point);
  }
}

// A point is usable only if nothing holds it back: no manual or other disabling, no level lock, no
// cooldown. With requiredLevel 5, level 4 locks the point and level 5 does not, since only a lower
// level counts as locked. The lock record is only added here; InteractionRestrictions takes it
// away.
void InteractionSystem::JudgeUsability(int level) {
  auto& restrictions = world_->GetPool<InteractionPlayerLevelRestrictionComp>();
  auto& blocked = world_->GetPool<BlockedByPlayerLevelComp>();
  auto& manual = world_->GetPool<InteractionManualDisableComp>();
  auto& disabled = world_->GetPool<DisableObjectInteractionComp>();
  auto& cooldowns = world_->GetPool<InteractionCooldownComp>();
  auto& usable = world_->GetPool<CanInteractObjectComp>();
  for (int point : points_) {
    const int required = restrictions.Has(point) ? restrictions.Get(point).requiredLevel : 0;
    const bool locked = level < required;
    // A record already there keeps the RequiredLevel it was created with.
    if (locked && !blocked.Has(point)) blocked.Add(point).RequiredLevel = required;
    const bool off = manual.Has(point) || disabled.Has(point) || locked || cooldowns.Has(point);
    if (off && usable.Has(point)) usable.Del(point);
    if (!off && !usable.Has(point)) usable.Add(point);
  }
}

// Loads a configured prefab, or returns an empty reference for a missing scene, an empty or
// rejected path, or a failed load. The caller's flag limits the error to one log line per field,
// though callers may ask again every run.
engine::scene::Ref<engine::scene::GameObject> InteractionSystem::Template(const std::string& path,
                                                                          const char* field,
                                                                          bool& reported) {
  engine::scene::Ref<engine::scene::GameObject> found;
  if (scene_ && !path.empty() && !engine::scene::Resources::CheckPath(path)) {
    found = scene_->GetResources().Load<engine::scene::GameObject>(path);
  }
  if (!found && !reported) {
    reported = true;
    engine::scene::LogError(std::string("InteractionSystem: GameConfig.") + field + " '" + path +
                            "' names no template");
  }
  return found;
}

// The request sits on the very entity it names as its target, so the returned number can be packed
// and linked before the request is served.
int InteractionSystem::SpawnPrefab(engine::scene::Ref<engine::scene::GameObject> prefab,
                                   const glm::vec3& position) {
  const int entity = world_->NewEntity();
  auto& spawn = world_->GetPool<common::SpawnPrefabComp>().Add(entity);
  spawn.Prefab = std::move(prefab);
  spawn.Position = position;
  spawn.Entity = entity;
  spawn.ReuseEntity = true;
  return entity;
}

void InteractionSystem::SpawnIndicators() {
  if (needIndicator_.IsEmpty()) return;
  const std::string path = config_ ? config_->QuestTargetSmallPrefab : "";
  auto prefab = Template(path, "QuestTargetSmallPrefab", indicatorReported_);
  auto& links = world_->GetPool<InteractionIndicatorLinkComp>();
  for (int point : needIndicator_) {
    InteractionObjectComp& object = needIndicator_.Get<InteractionObjectComp>(point);
    // The link is added before the prefab is checked. It takes the point out of needIndicator_, so
    // without a template the point keeps an empty link and is not tried again.
    InteractionIndicatorLinkComp& link = links.Add(point);
    if (!prefab) continue;
    const glm::vec3 at = PointPosition(object);
    const int indicator = SpawnPrefab(prefab, at);
    link.InteractionIndicatorEntity = world_->PackEntity(indicator);
    world_->GetPool<common::DestroyOnDeleteComp>().Add(indicator).Entity =
        world_->PackEntity(point);
    // Ground-plane place: a point at (4, 1, 9) gets WorldPos (4, 9).
    object.WorldPos = glm::vec2(at.x, at.z);
    ++counts_.Indicators;
  }
}

// Once the request is served and the marker removed, the point drops out of toHide_.
void InteractionSystem::HideIndicators() {
  auto& requests = world_->GetPool<InteractionPointChangeVisibilityComp>();
  for (int point : toHide_) {
    if (!requests.Has(point)) requests.Add(point);
    requests.Get(point).IsActive = false;
  }
}

// Clears Showed even if the panel's entity is already gone, so UpdatePanel can show a new one;
// only a living panel is counted.
void InteractionSystem::RemovePanel(BlockedByPlayerLevelComp& blocked) {
  int panel = -1;
  if (blocked.Showed && blocked.PanelEntity.Unpack(world_, panel)) {
    auto& destroys = world_->GetPool<common::DestroyComp>();
    if (!destroys.Has(panel)) destroys.Add(panel);
    ++counts_.PanelsRemoved;
  }
  blocked.Showed = false;
}

void InteractionSystem::InteractionRestrictions(int level) {
  // Locks that lifted while the point was judged usable take their panel with them.
  auto& locks = world_->GetPool<BlockedByPlayerLevelComp>();
  // Done before the player is looked up, so lifted locks are cleared even while there is no player
  // body.
  for (int point : lifted_) {
    RemovePanel(locks.Get(point));
    locks.Del(point);
  }
  int player = -1;
  // If several entities carry PlayerComp, the last one visited is used.
  for (int entity : players_) player = entity;
  if (player < 0 || !objects_->Has(player)) return;
  const auto& body = objects_->Get(player).Transform;
  if (!body) return;
  const glm::vec2 at(body->Position().x, body->Position().z);
  // Without a configuration the radius is 0, and no distance is below that, so no panel is shown.
  const float radius = config_ ? config_->PlayerConfig.ActRadius : 0.0f;
  for (int point : blocked_) {
    BlockedByPlayerLevelComp& blocked = blocked_.Get<BlockedByPlayerLevelComp>(point);
    const glm::vec3 p = PointPosition(blocked_.Get<InteractionObjectComp>(point));
    UpdatePanel(point, blocked, glm::length(glm::vec2(p.x, p.z) - at), radius);
    // Catches points whose level now suffices but which something else, such as a cooldown, keeps
    // unusable; lifted_ does not hold those. The record is deleted, so `blocked` must not be
    // touched afterwards.
    if (level >= blocked.RequiredLevel) {
      RemovePanel(blocked);
      locks.Del(point);
      continue;
    }
    int panel = -1;
    if (!blocked.Showed || !blocked.PanelEntity.Unpack(world_, panel)) continue;
    auto& panels = world_->GetPool<LevelRestrictedPanelComp>();
    // The panel's entity exists before its link component does; until that is there, the text is
    // left for a later run.
    if (!panels.Has(panel)) continue;
    if (auto* view = panels.Get(panel).panel.Get()) view->UpdateUi(blocked.RequiredLevel);
  }
}

void InteractionSystem::UpdatePanel(int point, BlockedByPlayerLevelComp& blocked, float distance,
                                    float radius) {
  // Distance equal to the radius changes nothing: with radius 3, 2.9 shows the panel, 3.0 keeps
  // the present state and 3.1 removes it.
  if (distance < radius && !blocked.Showed) {
    const std::string path = config_ ? config_->LevelRestrictedPanelPrefab : "";
    auto prefab = Template(path, "LevelRestrictedPanelPrefab", panelReported_);
    // Showed stays false here, so a missing template is looked for again on the next run in range.
    if (!prefab) return;
    const int panel = world_->NewEntity();
    world_->GetPool<common::SleepComp>().Add(panel);
    // Unlike in SpawnPrefab, the request has an entity of its own and points at the panel's
    // entity.
    auto& spawn = world_->GetPool<common::SpawnPrefabComp>().Add(world_->NewEntity());
    spawn.Prefab = prefab;
    spawn.Position = PointPosition(blocked_.Get<InteractionObjectComp>(point));
    spawn.Entity = panel;
    spawn.ReuseEntity = true;
    blocked.PanelEntity = world_->PackEntity(panel);
    blocked.Showed = true;
    ++counts_.PanelsShown;
  } else if (distance > radius && blocked.Showed) {
    RemovePanel(blocked);
  }
}

}  // namespace tarnwell::core::ecs::interactions
