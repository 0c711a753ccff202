#include "core/mono_links/mono_entity.h"

#include <string>

#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace tarnwell::core::ecs::mono_links {

using engine::ecs::EcsWorld;
using engine::scene::Ref;

// The object's wait for the game world: asks the registry once per frame until the world is
// there, then makes the entity, unless the object was destroyed meanwhile.
struct WorldWait {
  static engine::tasks::Task<> Run(Ref<MonoEntity> self) {
    while (true) {
      MonoEntity* entity = self.Get();
      if (!entity || entity->destroyed_) co_return;
      EcsWorld* world = nullptr;
      const bool found = ServiceLocator::TryGet<EcsWorld>(world);
      entity->world_ = world;
      if (found) {
        entity->AutoMake(*world);
        entity->autoMakeOnEnable_ = true;
        co_return;
      }
      co_await engine::tasks::NextFrame();
    }
  }
};

namespace {

// The world this object found, while the registry still holds it: an object that outlives the
// registry's world (one in a scene unloaded after the services were cleared) must not reach it.
EcsWorld* StillRegistered(EcsWorld* world) {
  EcsWorld* registered = nullptr;
  if (!world || !ServiceLocator::TryGet<EcsWorld>(registered) || registered != world)
    return nullptr;
  return world;
}

}  // namespace

void MonoEntity::DeclareFields(engine::serial::Fields<MonoEntity>& fields) {
  fields.Add("autoMake", &MonoEntity::autoMake);
}

void MonoEntity::Awake() {
  if (!autoMake) return;
  WorldWait::Run(Ref<MonoEntity>(this)).Forget();
}

void MonoEntity::OnEnable() {
  // Re-makes objects that lost their entity without being destroyed (children of pooled objects).
  world_ = StillRegistered(world_);
  if (autoMakeOnEnable_ && !made_ && world_ && world_->IsAlive()) AutoMake(*world_);
}

void MonoEntity::OnDestroy() {
  destroyed_ = true;
  DeleteEntity();
}

void MonoEntity::AutoMake(EcsWorld& world) {
  // An object that the factory made before its own wait ended keeps that entity.
  if (made_) return;
  const int entity = world.NewEntity();
  auto& record = world.GetPool<common::GameObjectComp>().Add(entity);
  record.GameObject = Ref<engine::scene::GameObject>(&GetGameObject());
  record.Transform = Ref<engine::scene::Transform>(&GetTransform());
  record.MonoEntity = Ref<MonoEntity>(this);
  Make(world, entity);
}

void MonoEntity::Make(EcsWorld& world, int entityId) {
  if (made_) return;
  if (!world.IsEntityAlive(entityId)) {
    engine::scene::LogError("MonoEntity on '" + GetGameObject().Path() +
                            "' cannot be made with entity " + std::to_string(entityId) +
                            ": it is not alive");
    return;
  }
  entity_ = entityId;
  packed_ = world.PackEntity(entityId);
  monoLinks_ = GetGameObject().GetComponents<MonoLinkBase>();
  for (const Ref<MonoLinkBase>& link : monoLinks_) {
    MonoLinkBase* base = link.Get();
    if (base && !dynamic_cast<MonoEntity*>(base)) base->Make(world, entityId);
  }
  alive_ = true;
  made_ = true;
}

bool MonoEntity::DeleteEntity() {
  bool deleted = false;
  int entity = -1;
  // The id may name another entity by now (level teardown deleted this one and the id was
  // reused); only the very entity this object was made with is deleted.
  world_ = StillRegistered(world_);
  if (alive_ && packed_.Unpack(world_, entity) && entity == entity_) {
    world_->DelEntity(entity);
    deleted = true;
  }
  alive_ = false;
  made_ = false;
  return deleted;
}

void MonoEntity::Destroyed() {
  alive_ = false;
  made_ = false;
}

void MonoEntity::Destroy() {
  if (destroyed_) return;
  engine::scene::Object::Destroy(Ref<engine::scene::Object>(&GetGameObject()));
}

}  // namespace tarnwell::core::ecs::mono_links
