#pragma once

#include <type_traits>

#include "core/mono_links/mono_link_base.h"
#include "engine/ecs/ecs_pool.h"
#include "engine/ecs/ecs_world.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::mono_links {

// A scene component holding one component value set in the editor; when the object's entity is
// made it adds a copy of Value, unless the entity already has a T (so the first of two links of
// one type wins, and a reused entity keeps its values). A concrete link is one line:
//   class HealthLink final : public MonoLink<HealthComp> {};
// and for scenes and prefabs one registration, with the record readable by nlohmann (e.g.
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HealthComp, ...) beside the registration):
//   registry.Register<HealthLink>("HealthLink");   // { "type": "HealthLink", "Value": {...} }
template <class T>
class MonoLink : public MonoLinkBase {
 public:
  using ComponentType = T;

  T Value{};

  MonoLink() = default;
  // A copy takes the editor's value only.
  MonoLink(const MonoLink& other) : MonoLinkBase(other), Value(other.Value) {}

  // The editor-set field is Value; records without fields have none.
  template <class Self>
  static void DeclareFields(engine::serial::Fields<Self>& fields) {
    if constexpr (!std::is_empty_v<T>) fields.Add("Value", &MonoLink::Value);
  }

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
