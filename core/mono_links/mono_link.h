#pragma once

#include "core/mono_links/mono_link_base.h"
#include "engine/ecs/ecs_pool.h"
#include "engine/ecs/ecs_world.h"

namespace tarnwell::core::ecs::mono_links {

// A scene component holding one component value set in the editor; when the object's entity is
// made it adds a copy of Value, unless the entity already has a T (so the first of two links of
// one type wins, and a reused entity keeps its values). A concrete link is one line:
//   class HealthLink final : public MonoLink<HealthComp> {};
template <class T>
class MonoLink : public MonoLinkBase {
 public:
  using ComponentType = T;

  T Value{};

  MonoLink() = default;
  // A copy takes the editor's value only.
  MonoLink(const MonoLink& other) : MonoLinkBase(other), Value(other.Value) {}

  void Make(engine::ecs::EcsWorld& world, int entityId) override {
    pool_ = &world.GetPool<T>();
    if (!pool_->Has(entityId)) pool_->Add(entityId) = Value;
  }

  // The world's pool of T, remembered at the last Make.
  engine::ecs::EcsPool<T>* Pool() const { return pool_; }

 private:
  engine::ecs::EcsPool<T>* pool_ = nullptr;
};

}  // namespace tarnwell::core::ecs::mono_links
