/*
 * Reads the player events on the bus once per run and starts an effect for each entity that has
 * both a player and a game object component. A level-up goes through the entity world, as a spawn
 * request plus a follow component. A death takes a pooled particle object directly and plays it in
 * place.
 */
#include "gameplay/vfx/player_vfx_system.h"

#include "core/config/game_config.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "core/pooling/poolable_particles.h"
#include "core/pooling/pooling_system.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::vfx {

void PlayerVfxSystem::Run(engine::ecs::EcsSystems&) {
  if (!eventBus_ || !config_) return;
  // Both events are singletons: one effect per player and frame, whichever is present.
  const bool levelUp = eventBus_->HasEventSingleton<events::PlayerLevelUpEvent>() ||
                       eventBus_->HasEventSingleton<events::PlayerUpgradeEvent>();
  const bool dead = eventBus_->HasEventSingleton<events::PlayerDeadEvent>();
  if (!levelUp && !dead) return;
  auto& objects = players_.Pool<common::GameObjectComp>();
  for (int entity : players_) {
    const common::GameObjectComp& player = objects.Get(entity);
    // Both effects read position and scale from the transform, so a player without one gets
    // neither.
    if (!player.Transform) continue;
    if (levelUp) LevelUp(player);
    if (dead) Disappear(player);
  }
}

void PlayerVfxSystem::LevelUp(const common::GameObjectComp& player) {
  auto prefab = levelUpPrefab_.Get(scene_.Value, config_->PlayerLevelUpEffectPrefab);
  if (!prefab) return;
  // Two entities are made: this one stands for the effect and already carries the follow
  // component, while the request sits on a second one and names this as the entity to reuse.
  const int effect = world_->NewEntity();
  common::SpawnPrefabComp& spawn =
      world_->GetPool<common::SpawnPrefabComp>().Add(world_->NewEntity());
  spawn.Prefab = prefab;
  spawn.Position = player.Transform->Position();
  spawn.Scale = player.Transform->LocalScale();
  spawn.UseScale = true;
  spawn.Entity = effect;
  spawn.ReuseEntity = true;
  common::CopyTransformComp& follow = world_->GetPool<common::CopyTransformComp>().Add(effect);
  follow.Transform = player.Transform;
  // Only the position is set to follow; the scale is the one read above.
  follow.CopyPosition = true;
  ++levelUps_;
}

// The effect goes back to its pool by itself once it is done.
void PlayerVfxSystem::Disappear(const common::GameObjectComp& player) {
  auto prefab = disappearPrefab_.Get(scene_.Value, config_->PlayerDisappearEffectPrefab);
  if (!prefab) return;
  auto effect = pooling::PoolingSystem::Pool(prefab);
  if (!effect) return;
  engine::scene::Transform& t = effect->GetTransform();
  // Placed and scaled before Play, so the burst starts at the player's spot.
  t.SetPosition(player.Transform->Position());
  t.SetLocalScale(player.Transform->LocalScale());
  if (auto particles = effect->ParticleSystem()) particles->Play();
}

}  // namespace tarnwell::core::ecs::vfx
