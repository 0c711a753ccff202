/*
 * Drives health bars, turns exhausted health into death and raises health over time, with results
 * passed on through components and bus events. Both death systems put SleepComp and DieComp on the
 * entity, and as their filters exclude DieComp, a death is handled once. Plain regeneration skips
 * dying and dead entities through the same exclusion. The bar system starts from refresh requests
 * and keeps its timers in HpBarUpdateComp, whose presence decides whether a bar is handled as
 * shown or hidden.
 */
#include "gameplay/combat/health_systems.h"

#include <algorithm>
#include <cmath>

#include "core/common/frame_time.h"
#include "core/event_bus/bus_events.h"
#include "core/mono_links/collider_mono_entity.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "presentation/ui/hud/burn_bar.h"
#include "telemetry/game_analytics/death_analytics_comp.h"

namespace tarnwell::core::ecs::health {

namespace {

void SetActive(const engine::scene::Ref<engine::scene::GameObject>& go, bool active) {
  if (go && go->ActiveSelf() != active) go->SetActive(active);
}

float DeadSleepTime(const engine::ecs::Custom<configs::GameConfig>& config) {
  return config ? config->DeadSleepTime : 3.0f;
}

void Sleep(engine::ecs::EcsWorld& world, int entity, float time) {
  world.GetPool<common::SleepComp>().GetOrAdd(entity).Time = time;
}

}  // namespace

// The old layer must be saved before the new one is set. A second call without restoring the layer
// in between would save the dead layer as the original. A body without a collider link is left as
// it is.
void MoveToDeadLayer(engine::scene::GameObject& body, int deadLayer) {
  auto link = body.GetComponentInChildren<mono_links::ColliderMonoEntity>();
  if (!link) return;
  engine::scene::GameObject& object = link->GetGameObject();
  link->OriginalLayer = object.Layer();
  object.SetLayer(deadLayer);
}

// --- bars ------------------------------------------------------------------------------------

float HpBarSystem::Progress(const HealthComp& health) {
  // The negated test also catches a NaN maximum. The ratio is not clamped: 30 of 120 gives 0.25,
  // but -5 of 100 gives -0.05.
  if (!(health.MaxHealth > 0.0f)) return 0.0f;
  const float p = health.Health / health.MaxHealth;
  return std::isfinite(p) ? p : 0.0f;
}

void HpBarSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "HpBarSystem");
  auto& updates = shown_.Pool<HpBarUpdateComp>();
  for (int entity : refresh_) {
    if (updates.Has(entity)) {
      // A refresh during the show time restarts the count instead of adding a second component.
      updates.Get(entity).ShowTime = 0.0f;
    } else {
      updates.Add(entity);
    }
    refresh_.Pool<health_bar::RefreshHpBarRequest>().Del(entity);
  }
  for (int entity : shown_) Update(entity, dt);
  for (int entity : hidden_) SetActive(hidden_.Pool<HpBarComp>().Get(entity).go, false);
  // Set after the updates above, so a dead entity's bar starts to fade on the next run.
  for (int entity : dead_) dead_.Pool<HpBarUpdateComp>().Get(entity).Hide = true;
}

void HpBarSystem::Update(int entity, float dt) {
  const HpBarComp& bar = shown_.Pool<HpBarComp>().Get(entity);
  HpBarUpdateComp& update = shown_.Pool<HpBarUpdateComp>().Get(entity);
  SetActive(bar.go, true);
  // Without forcing: the trailing part of the bar catches up after its delay.
  if (auto* widget = bar.burnBar.Get()) {
    widget->SetProgress(Progress(shown_.Pool<HealthComp>().Get(entity)), false);
  }
  update.ShowTime += dt;
  engine::ui::CanvasGroup* group = bar.canvasGroup.Get();
  if (group) group->SetAlpha(1.0f);
  // An alert keeps the bar fully opaque, since this return skips the fade, though ShowTime goes on
  // counting.
  if (update.ShowAlert) {
    SetActive(bar.alertGo, true);
    return;
  }
  if (update.ShowTime >= bar.showTime || update.Hide) {
    // HideTime serves as both seconds and lost opacity, so 0.25 s into the fade alpha is 0.75.
    // Without a canvas group there is nothing to fade and the bar goes in this same run.
    if (group) {
      update.HideTime += dt;
      group->SetAlpha(1.0f - update.HideTime);
    } else {
      update.HideTime = 1.0f;
    }
    if (update.HideTime >= 1.0f) {
      SetActive(bar.go, false);
      shown_.Pool<HpBarUpdateComp>().Del(entity);
    }
  }
  SetActive(bar.alertGo, false);
}

// --- deaths ----------------------------------------------------------------------------------

void PlayerHealthSystem::Run(engine::ecs::EcsSystems&) {
  auto& healths = players_.Pool<HealthComp>();
  auto& objects = players_.Pool<common::GameObjectComp>();
  auto& ragdolls = world_->GetPool<rag_doll::RagDollComp>();
  for (int entity : players_) {
    if (healths.Get(entity).Health > 0.0f) continue;
    const float t = DeadSleepTime(config_);
    if (ragdolls.Has(entity) && ragdolls.Get(entity).Root) {
      ragdolls.Get(entity).Root->GetGameObject().SetActive(false);
    }
    if (auto* go = objects.Get(entity).GameObject.Get()) {
      MoveToDeadLayer(*go, config_ ? config_->DeadLayer : 0);
    }
    Sleep(*world_, entity, t);
    // Takes the player out of players_, so the game-over event and the reward below are not
    // produced again on later runs.
    world_->GetPool<death::DieComp>().Add(entity);
    int reward = 0;
    if (items_ && playerService_) {
      // The reward is the money gained since the start: 350 now against 200 then gives 150, while
      // 120 now gives 0 rather than a loss.
      reward =
          std::max(0, items_->GetAmount(items::ItemType::Money) - playerService_->MoneyOnStart);
    }
    auto& over = eventBus_->NewEventSingleton<events::GameOverEvent>();
    over.IsWin = false;
    over.Reward = reward;
    world_->GetPool<analytics::DeathAnalyticsComp>().GetOrAdd(entity);
  }
}

void NpcHealthSystem::Run(engine::ecs::EcsSystems&) {
  auto& healths = humans_.Pool<HealthComp>();
  auto& objects = humans_.Pool<common::GameObjectComp>();
  auto& ragdolls = world_->GetPool<rag_doll::ActiveRagDollComp>();
  auto& lastDamage = world_->GetPool<damage::LastDamageComp>();
  for (int entity : humans_) {
    if (healths.Get(entity).Health > 0.0f) continue;
    const float t = DeadSleepTime(config_);
    const common::GameObjectComp& object = objects.Get(entity);
    if (!ragdolls.Has(entity)) {
      auto& knock = ragdolls.Add(entity);
      knock.Time = t;
      // Fallback direction, against the body's up axis. A recorded last hit replaces it and is
      // also what brings the configured impulse, so a death without one sets no impulse here.
      if (object.Transform) knock.Direction = -object.Transform->Up();
      if (lastDamage.Has(entity)) {
        knock.Direction = lastDamage.Get(entity).Direction;
        knock.Impulse = config_ ? config_->DeadImpulse : 0.0f;
      }
    } else {
      // A body already in ragdoll keeps its direction and impulse; just its time is reset to the
      // dead sleep time.
      ragdolls.Get(entity).Time = t;
    }
    if (auto* go = object.GameObject.Get()) MoveToDeadLayer(*go, config_ ? config_->DeadLayer : 0);
    Sleep(*world_, entity, t);
    world_->GetPool<death::DieComp>().Add(entity);
    eventBus_->NewEvent<events::KilledEvent>().EntityId = entity;
    // CollectItemSystem passes over entities that carry this component.
    world_->GetPool<vulkrag::MagnetDelayComp>().GetOrAdd(entity).Timer = 1;
    world_->GetPool<analytics::DeathAnalyticsComp>().GetOrAdd(entity);
  }
}

// --- regeneration ----------------------------------------------------------------------------

void HealthRegenSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "HealthRegenSystem");
  auto& players = world_->GetPool<player::PlayerComp>();
  for (int entity : regenerating_) {
    HealthComp& health = regenerating_.Pool<HealthComp>().Get(entity);
    HealthRegenComp& regen = regenerating_.Pool<HealthRegenComp>().Get(entity);
    // Cleared first, so an entity at full health leaves the loop with the flag down. Otherwise the
    // unclamped sum decides: with a maximum of 100, reaching 96 sets the flag, while 100.5 is
    // stored as 100 and leaves it down.
    regen.regenerating = false;
    if (!(health.Health < health.MaxHealth)) continue;
    const float h = health.Health + regen.healthPerSecond * dt;
    regen.regenerating = h < health.MaxHealth;
    health.Health = std::min(h, health.MaxHealth);
    if (players.Has(entity)) {
      auto& changed = eventBus_->NewEventSingleton<events::HealthChangeEvent>();
      changed.Health = health.Health;
      changed.MaxHealth = health.MaxHealth;
    }
  }
  // Counted down after the regeneration loop, so a block that ends here lets health grow again
  // from the next run.
  for (int entity : blocked_) {
    auto& block = blocked_.Pool<BlockHealthRegenComp>().Get(entity);
    block.Time -= dt;
    if (block.Time <= 0.0f) blocked_.Pool<BlockHealthRegenComp>().Del(entity);
  }
  for (int entity : restoring_) {
    HealthRestoreComp& restore = restoring_.Pool<HealthRestoreComp>().Get(entity);
    restore.WorkTime += dt;
    restore.WorkTickTime += dt;
    if (restore.WorkTickTime >= restore.TickTime) {
      // Subtracting the period keeps the remainder for the next tick: with a 0.5 s period, 0.51 s
      // heals once and leaves 0.01 s. One run heals at most one tick, however long the frame was.
      restore.WorkTickTime -= restore.TickTime;
      HealthComp& health = restoring_.Pool<HealthComp>().Get(entity);
      health.Health = std::min(health.Health + restore.HealPerTick, health.MaxHealth);
    }
    // Checked after the tick, so a tick that falls due on the final run still heals.
    if (restore.WorkTime >= restore.Time) restoring_.Pool<HealthRestoreComp>().Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::health
