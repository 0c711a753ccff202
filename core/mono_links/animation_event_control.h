#pragma once

#include "core/mono_links/mono_entity.h"
#include "core/mono_links/mono_entity_extensions.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_pool.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/ui/ui_event.h"

namespace tarnwell::core::ecs::mono_links {

// Turns animation events of a character's animator into requests on the character's entity.
// The two request records belong to the weapon effects and the ragdolls; those areas name the
// concrete component:
//   using AnimationEventControl = AnimationEventControlOf<WeaponVfxComp, ActiveRagDollComp>;
// An event that arrives before the world was found, or while the character's entity component is
// not valid, does nothing. Clip events reach the four operations by name.
template <class WeaponVfxT, class ActiveRagDollT>
class AnimationEventControlOf : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  engine::scene::Ref<MonoEntity> monoEntity;

  AnimationEventControlOf() = default;
  AnimationEventControlOf(const AnimationEventControlOf& other)
      : engine::scene::Behaviour(other), monoEntity(other.monoEntity) {}

  static void DeclareFields(engine::serial::Fields<AnimationEventControlOf>& fields) {
    fields.Add("monoEntity", &AnimationEventControlOf::monoEntity);
  }

  // Requests the weapon effects of the character's gun, unless one is pending.
  void SpawnWeaponVfx() {
    int entity = -1;
    if (!Target(entity)) return;
    if (!vfxPool_->Has(entity)) vfxPool_->Add(entity);
  }
  // Knocks the character over for 2 s, unless it is already.
  void ActivateRagDoll() {
    int entity = -1;
    if (!Target(entity)) return;
    if (!ragDollPool_->Has(entity)) ragDollPool_->Add(entity).Time = 2.0f;
  }
  void EnableCollider() {}
  void DesableCollider() {}

  bool InvokeMethod(std::string_view method, const std::string&) override {
    if (method == "SpawnWeaponVfx") {
      SpawnWeaponVfx();
    } else if (method == "ActivateRagDoll") {
      ActivateRagDoll();
    } else if (method == "EnableCollider") {
      EnableCollider();
    } else if (method == "DesableCollider") {
      DesableCollider();
    } else {
      return false;
    }
    return true;
  }

  engine::ecs::EcsWorld* World() const { return world_; }

 protected:
  void Awake() override {
    WaitForWorld(engine::scene::Ref<AnimationEventControlOf>(this)).Forget();
  }

 private:
  static engine::tasks::Task<> WaitForWorld(engine::scene::Ref<AnimationEventControlOf> self) {
    while (true) {
      AnimationEventControlOf* control = self.Get();
      if (!control) co_return;
      engine::ecs::EcsWorld* world = nullptr;
      if (ServiceLocator::TryGet<engine::ecs::EcsWorld>(world)) {
        control->world_ = world;
        control->vfxPool_ = &world->GetPool<WeaponVfxT>();
        control->ragDollPool_ = &world->GetPool<ActiveRagDollT>();
        co_return;
      }
      co_await engine::tasks::NextFrame();
    }
  }

  // The character's entity, when the pools are taken and the entity component still names a
  // live entity of this world.
  bool Target(int& entity) const {
    if (!vfxPool_ || !ragDollPool_ || !IsValid(monoEntity)) return false;
    return monoEntity->PackedEntity().Unpack(world_, entity);
  }

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsPool<WeaponVfxT>* vfxPool_ = nullptr;
  engine::ecs::EcsPool<ActiveRagDollT>* ragDollPool_ = nullptr;
};

}  // namespace tarnwell::core::ecs::mono_links
