#pragma once

#include <memory>
#include <string>

#include "../ecs_scene_fixture.h"
#include "core/config/game_config.h"
#include "core/mono_links/mono_entity.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"

namespace tarnwell::testing {

// Scene entities with their entity components, contact events between them, and a systems group
// built from the given systems with the game configuration, bus and clock injected.
class CombatFixture : public EcsSceneFixture {
 protected:
  template <class... Systems>
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    (systems_->Add<Systems>(), ...);
    systems_->Inject(&config_, &bus_, &scene_.GetTime(), &scene_);
    systems_->Init();
  }
  // An entity whose object carries a made entity component.
  int Linked(const glm::vec3& at, const std::string& name = "Object") {
    const int entity = NewObjectEntity(at, name);
    auto& object = Get<core::ecs::common::GameObjectComp>(entity);
    auto mono = object.GameObject->AddComponent<core::ecs::mono_links::MonoEntity>();
    mono->Make(ecs_, entity);
    object.MonoEntity = mono;
    return entity;
  }
  engine::scene::Ref<core::ecs::mono_links::MonoEntity> Mono(int entity) {
    return Get<core::ecs::common::GameObjectComp>(entity).MonoEntity;
  }
  void CollisionEnter(int sender, int other) {
    auto& e = Add<core::ecs::physics::events::OnCollisionEnterEvent>(ecs_.NewEntity());
    e.SenderMonoEntity = Mono(sender);
    e.ColliderMonoEntity = Mono(other);
  }
  void TriggerStay(int sender, int other) {
    auto& e = Add<core::ecs::physics::events::OnTriggerStayEvent>(ecs_.NewEntity());
    e.SenderMonoEntity = Mono(sender);
    e.ColliderMonoEntity = Mono(other);
  }
  template <class T>
  void ClearAll() {
    ecs_.GetPool<T>().DelAll();
  }
  template <class T>
  int Events() {
    return bus_.GetFilter<T>().GetEntitiesCount();
  }

  core::configs::GameConfig config_;
};

}  // namespace tarnwell::testing
