#pragma once

#include <algorithm>

#include "core/common/common_components.h"
#include "core/common/frame_time.h"
#include "core/mono_links/mono_entity.h"
#include "core/pooling/pooling_system.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace tarnwell::core::ecs::common {

// Asks for the destruction of entities whose referenced entity no longer exists. Runs just before
// the destroy system, so they go in the same frame.
class DestroyOnDeleteSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, filter_, destroys_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<DestroyOnDeleteComp>> filter_;
  engine::ecs::EcsPool<DestroyComp>* destroys_ = nullptr;
};

// Destroys entities that ask for it (after their delay), with their objects: pooled objects go
// back to the pool, others are destroyed. A destroyed entity leaves every attack target list.
// The target lists belong to the attack systems, which name the concrete system:
//   using DestroySystem = DestroySystemOf<shoot::AttackTargetsComp>;
// (AttackTargetsT needs a `Targets` container of entity ids.)
template <class AttackTargetsT>
class DestroySystemOf final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, filter_, targetLists_, gameObjects_, time_);
  }

  void Run(engine::ecs::EcsSystems&) override {
    const float dt = FrameDeltaTime(time_, "DestroySystem");
    auto& destroys = filter_.template Pool<DestroyComp>();
    for (int entity : filter_) {
      DestroyComp& destroy = destroys.Get(entity);
      if (destroy.Delayed) {
        destroy.Time -= dt;
        if (destroy.Time > 0.0f) continue;
      }
      if (gameObjects_->Has(entity) && ReleaseObject(entity)) {
        CleanUpAttackTargets(entity);
        continue;
      }
      world_->DelEntity(entity);
      CleanUpAttackTargets(entity);
    }
  }

 private:
  // Lets the object go; true when one of the pooled object's entity components deleted this
  // entity already.
  bool ReleaseObject(int entity) {
    const GameObjectComp record = gameObjects_->Get(entity);
    mono_links::MonoEntity* own = record.MonoEntity.Get();
    if (own) own->Destroyed();
    engine::scene::GameObject* object = record.GameObject.Get();
    if (!record.UsePooling) {
      if (object) engine::scene::Object::Destroy(record.GameObject);
      return false;
    }
    bool deletedThis = false;
    if (object) {
      for (const auto& child : object->GetComponentsInChildren<mono_links::MonoEntity>()) {
        const int held = child->Entity();
        if (child->DeleteEntity() && held == entity) deletedThis = true;
      }
    }
    if (own) pooling::PoolingSystem::Push(own);
    return deletedThis;
  }

  // Removes the first occurrence of the entity from every attack target list.
  void CleanUpAttackTargets(int entity) {
    for (int holder : targetLists_) {
      auto& targets = targetLists_.template Get<AttackTargetsT>(holder).Targets;
      auto found = std::find(targets.begin(), targets.end(), entity);
      if (found != targets.end()) targets.erase(found);
    }
  }

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<DestroyComp>> filter_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AttackTargetsT>> targetLists_;
  engine::ecs::EcsPool<GameObjectComp>* gameObjects_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::common
