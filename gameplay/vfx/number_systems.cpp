/*
 * Shows pickup totals, damage and the out-of-ammo text as objects spawned from configured
 * templates. A number travels in two steps: SpawnNumber stores it on a holder entity and requests
 * a prefab for that holder, and NumberWriter writes it once the holder also has a NumberViewComp.
 * Pickups pass through a buffer entity first, so that quick ones merge. The out-of-ammo text has
 * no number to write and follows its player instead.
 */
#include "gameplay/vfx/number_systems.h"

#include "core/common/frame_time.h"
#include "core/config/game_config.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/vfx/number_view.h"

namespace tarnwell::core::ecs::vfx {

engine::scene::Ref<engine::scene::GameObject> NumberTemplate::Get(engine::scene::World* scene,
                                                                  const std::string& path) {
  engine::scene::Ref<engine::scene::GameObject> found;
  // The load is tried only when CheckPath returns nothing to object to; an empty path or a missing
  // scene skips it as well.
  if (scene && !path.empty() && !engine::scene::Resources::CheckPath(path)) {
    found = scene->GetResources().Load<engine::scene::GameObject>(path);
  }
  // The flag belongs to the template, not to the path, so a second bad path stays silent, though
  // loading is tried again on each call.
  if (!found && !reported_) {
    reported_ = true;
    engine::scene::LogError(std::string("GameConfig.") + field_ + " '" + path +
                            "' names no template; no numbers are shown");
  }
  return found;
}

void SpawnNumber(engine::ecs::EcsWorld& world, engine::scene::Ref<engine::scene::GameObject> prefab,
                 const glm::vec3& position, float number) {
  const int holder = world.NewEntity();
  world.GetPool<VfxNumberComp>().Add(holder).Number = number;
  // The request sits on a separate entity and names the holder to be reused, so the spawned object
  // and its number end up on the same entity.
  auto& spawn = world.GetPool<common::SpawnPrefabComp>().Add(world.NewEntity());
  spawn.Prefab = std::move(prefab);
  spawn.Position = position;
  spawn.Entity = holder;
  spawn.ReuseEntity = true;
}

void NumberWriter::Write(engine::ecs::EcsWorld& world) {
  auto pending = world.Filter<engine::ecs::Inc<VfxNumberComp, NumberViewComp>>();
  for (int entity : pending) {
    if (NumberView* view = pending.Get<NumberViewComp>(entity).view.Get()) {
      view->UpdateUi(pending.Get<VfxNumberComp>(entity).Number);
      // The set remembers format texts, so many views with the same bad format give one error, and
      // a different bad text gives another.
      if (!view->FormatUsable() && reported_.insert(view->format).second) {
        engine::scene::LogError("NumberView of '" + view->GetGameObject().Name() +
                                "': the format '" + view->format +
                                "' does not parse or names another argument than {0}; the number "
                                "is shown alone");
      }
    }
    // Removed even when the view is gone, so a number is tried once and does not stay pending.
    pending.Pool<VfxNumberComp>().Del(entity);
  }
}

void CollectItemNumbersSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "CollectItemNumbersSystem");
  auto& requests = requests_.Pool<CollectItemNumberSpawnComp>();
  auto& buffers = world_->GetPool<CollectItemNumberBufferComp>();
  for (int entity : requests_) {
    // Copied, because the next line deletes the component it came from.
    const CollectItemNumberSpawnComp request = requests.Get(entity);
    requests.Del(entity);
    bool summed = false;
    for (int buffer : buffers_) {
      CollectItemNumberBufferComp& b = buffers.Get(buffer);
      if (b.Type != request.Type) continue;
      // The timer is left alone, so later pickups do not prolong the wait: 5 at 0 s and 10 at 0.1
      // s become one 15, due 0.2 s after the first.
      b.TotalAmount += request.Amount;
      b.Position = request.Position;
      summed = true;
      break;
    }
    if (!summed) {
      // The values follow the field order of CollectItemNumberBufferComp, so reordering its fields
      // means changing this list.
      buffers.Add(world_->NewEntity()) = {request.Amount, request.Type, BufferFillTime,
                                          request.Position};
    }
  }
  for (int entity : buffers_) {
    CollectItemNumberBufferComp& b = buffers.Get(entity);
    b.Timer -= dt;
    if (b.Timer > 0.0f) continue;
    if (auto prefab =
            template_.Get(scene_.Value, config_ ? config_->CollectItemNumberPrefab : "")) {
      // A float holds whole numbers exactly up to 16,777,216; larger totals may be rounded.
      SpawnNumber(*world_, prefab, b.Position, static_cast<float>(b.TotalAmount));
      ++shown_;
    }
    // The buffer goes even if no template was found, so that sum is dropped and the next pickup
    // starts a new one.
    world_->DelEntity(entity);
  }
}

void VfxNumbersSystem::Run(engine::ecs::EcsSystems&) {
  writer_.Write(*world_);
}

void DamageNumbersSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = requests_.Pool<DamageNumberSpawnComp>();
  for (int entity : requests_) {
    const float damage = requests.Get(entity).Damage;
    const auto& transform = requests_.Get<common::GameObjectComp>(entity).Transform;
    // An entity without a transform shows its number at the world origin.
    const glm::vec3 at = transform ? transform->Position() : glm::vec3(0.0f);
    if (auto prefab = template_.Get(scene_.Value, config_ ? config_->DamageNumberPrefab : "")) {
      SpawnNumber(*world_, prefab, at, damage);
    }
    // Deleted whether or not a number was spawned, so a missing template does not leave requests
    // piling up.
    requests.Del(entity);
  }
  writer_.Write(*world_);
}

void NoAmmoTextSystem::Run(engine::ecs::EcsSystems&) {
  // The event is only looked at, not removed, so each Run during its lifetime requests another
  // text.
  if (!eventBus_ || !eventBus_->HasEventSingleton<events::NoAmmoEvent>()) return;
  for (int player : players_) {
    const auto& transform = players_.Get<common::GameObjectComp>(player).Transform;
    auto prefab = template_.Get(scene_.Value, config_ ? config_->NoAmmoTextPrefab : "");
    // The template is the same for all players, so the rest would fail too.
    if (!prefab) return;
    const int text = world_->NewEntity();
    auto& spawn = world_->GetPool<common::SpawnPrefabComp>().Add(world_->NewEntity());
    spawn.Prefab = prefab;
    spawn.Position = transform ? transform->Position() : glm::vec3(0.0f);
    spawn.Entity = text;
    spawn.ReuseEntity = true;
    // The copy request goes on the entity the text object will reuse, so the text follows the
    // player's position but not the rotation.
    auto& copy = world_->GetPool<common::CopyTransformComp>().Add(text);
    copy.Transform = transform;
    copy.CopyPosition = true;
  }
}

}  // namespace tarnwell::core::ecs::vfx
