#pragma once

#include <atomic>
#include <memory>
#include <span>

#include <glm/vec3.hpp>

#include "core/config/game_config.h"
#include "core/mono_links/mono_link.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "gameplay/monster/size_components.h"

namespace engine::physics {
class Collider;
class Rigidbody;
}  // namespace engine::physics

namespace tarnwell::core::ecs::physics {

// A destructible's collider whose contacts a big enough body may soften.
struct PenetrationColliderComp {
  engine::scene::Ref<engine::physics::Collider> Collider;
  bool OverrideGlobal = false;  // this record's friction and impulse, not the configuration's
  float MaxImpulse = 0.0f;
  float Friction = 0.0f;
};
class PenetrationColliderLink final : public mono_links::MonoLink<PenetrationColliderComp> {};

// What the contact callback knows of a collider; Size is the body size needed to pass (0: any).
struct PenetrationColliderModificatorComp {
  int InstanceId = 0;
  float Friction = 0.0f;
  float MaxImpulse = 0.0f;
  float Size = 0.0f;
};

// The collider's Size has been taken from its size requirement.
struct BakedPenetrationColliderComp {};

// The body that may pass through destructibles.
struct PenetrationRigidbodyComp {
  engine::scene::Ref<engine::physics::Rigidbody> Rigidbody;
};
class PenetrationRigidbodyLink final : public mono_links::MonoLink<PenetrationRigidbodyComp> {};

// What the contact callback knows of a body.
struct PenetrationRigidbodyModificatorComp {
  int InstanceId = 0;
  glm::vec3 Velocity{0.0f};
  float Size = 0.0f;
};

// Gives new penetration colliders their records and their size requirement.
class PenetrationCollidersBakeSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(fresh_, sized_, modificators_, baked_, config_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<PenetrationColliderComp>,
                         engine::ecs::Exc<PenetrationColliderModificatorComp>>
      fresh_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<PenetrationColliderComp, PenetrationColliderModificatorComp,
                       vulkrag::DamageSizeRequirementComp>,
      engine::ecs::Exc<BakedPenetrationColliderComp>>
      sized_;
  engine::ecs::EcsPool<PenetrationColliderModificatorComp>* modificators_ = nullptr;
  engine::ecs::EcsPool<BakedPenetrationColliderComp>* baked_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
};

// Gives new penetration bodies their records, and keeps their velocity and size current (the
// size follows a level change by one frame).
class PenetrationBodyBakeSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(fresh_, bodies_, resized_, modificators_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<PenetrationRigidbodyComp>,
                         engine::ecs::Exc<PenetrationRigidbodyModificatorComp>>
      fresh_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<PenetrationRigidbodyComp, PenetrationRigidbodyModificatorComp>>
      bodies_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<PenetrationRigidbodyModificatorComp, vulkrag::SizeDataComp,
                       vulkrag::SizeLevelChangedEventComp>>
      resized_;
  engine::ecs::EcsPool<PenetrationRigidbodyModificatorComp>* modificators_ = nullptr;
};

// Softens, inside the physics step, every contact of a registered body (first actor) with a
// registered collider (second actor) whose required size the body has reached: no bounce, no
// separation, pushed along world up only with a capped impulse, so the body walks on through
// while the collision still reaches the destruction. The callback reads only two fixed arrays,
// rewritten each frame (colliders every CollidersUpdateCooldown) under the program-wide
// lockChange flag; records past their capacity are left out, logged once.
class PenetrationPhysicsSystem final : public engine::ecs::IEcsInitSystem,
                                       public engine::ecs::IEcsRunSystem,
                                       public engine::ecs::IEcsDestroySystem {
 public:
  static constexpr int kMaxColliders = 1500;
  static constexpr int kMaxRigidBodies = 300;
  static constexpr float CollidersUpdateCooldown = 2.0f;
  static std::atomic<bool> lockChange;

  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(colliders_, bodies_, time_); }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;
  void Destroy(engine::ecs::EcsSystems& systems) override;

  // The contact-modification callback.
  void PhysicsOnContactModifyEvent(std::span<engine::physics::ModifiableContactPair> pairs) const;

  int CollidersCount() const { return _collidersCount; }
  int RigidBodiesCount() const { return _rigidBodiesCount; }

 private:
  void RefreshColliders();
  void RefreshBodies();
  void ModifyPair(engine::physics::ModifiableContactPair& pair) const;

  engine::ecs::EcsFilter<engine::ecs::Inc<PenetrationColliderModificatorComp>> colliders_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<PenetrationRigidbodyComp, PenetrationRigidbodyModificatorComp>>
      bodies_;
  engine::ecs::Custom<engine::scene::Time> time_;

  std::unique_ptr<PenetrationColliderModificatorComp[]> _collidersNativeArray;
  std::unique_ptr<PenetrationRigidbodyModificatorComp[]> _rigidBodiesNativeArray;
  int _collidersCount = 0;
  int _rigidBodiesCount = 0;
  float _collidersUpdateTimer = 0.0f;
  bool collidersOverflowLogged_ = false;
  bool bodiesOverflowLogged_ = false;
  engine::physics::ContactModifySubscription subscription_;
};

}  // namespace tarnwell::core::ecs::physics
