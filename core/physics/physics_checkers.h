#pragma once

#include "core/mono_links/mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}

// Components on the object that holds a collider (or renderer) which forward the engine's reports
// about it to the game world, as the events of their entity component. Only colliders that carry
// a ColliderMonoEntity produce contact and trigger events.
namespace tarnwell::core::ecs::physics::checkers {

using MonoEntityRef = engine::scene::Ref<mono_links::MonoEntity>;

class OnTriggerEnterChecker final : public engine::scene::Behaviour,
                                    public engine::physics::ContactReceiver {
 public:
  MonoEntityRef monoEntity;
  static void DeclareFields(engine::serial::Fields<OnTriggerEnterChecker>& fields);
  void OnTriggerEnter(engine::physics::Collider& other) override;
};

class OnTriggerStayChecker final : public engine::scene::Behaviour,
                                   public engine::physics::ContactReceiver {
 public:
  MonoEntityRef monoEntity;
  static void DeclareFields(engine::serial::Fields<OnTriggerStayChecker>& fields);
  void OnTriggerStay(engine::physics::Collider& other) override;
};

class OnTriggerExitChecker final : public engine::scene::Behaviour,
                                   public engine::physics::ContactReceiver {
 public:
  MonoEntityRef monoEntity;
  static void DeclareFields(engine::serial::Fields<OnTriggerExitChecker>& fields);
  void OnTriggerExit(engine::physics::Collider& other) override;
};

class OnCollisionEnterChecker final : public engine::scene::Behaviour,
                                      public engine::physics::ContactReceiver {
 public:
  MonoEntityRef _monoEntity;
  static void DeclareFields(engine::serial::Fields<OnCollisionEnterChecker>& fields);
  void OnCollisionEnter(const engine::physics::Collision& collision) override;
};

class OnCollisionStayChecker final : public engine::scene::Behaviour,
                                     public engine::physics::ContactReceiver {
 public:
  MonoEntityRef _monoEntity;
  static void DeclareFields(engine::serial::Fields<OnCollisionStayChecker>& fields);
  void OnCollisionStay(const engine::physics::Collision& collision) override;
};

class OnCollisionExitChecker final : public engine::scene::Behaviour,
                                     public engine::physics::ContactReceiver {
 public:
  MonoEntityRef monoEntity;
  static void DeclareFields(engine::serial::Fields<OnCollisionExitChecker>& fields);
  void OnCollisionExit(const engine::physics::Collision& collision) override;
};

// On the object of a renderer: tags the entity when any camera starts or stops seeing it, while
// its entity component is alive.
class VisibleChecker final : public engine::scene::Behaviour,
                             public engine::render::VisibilityListener {
 public:
  MonoEntityRef monoEntity;
  static void DeclareFields(engine::serial::Fields<VisibleChecker>& fields);
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace tarnwell::core::ecs::physics::checkers
