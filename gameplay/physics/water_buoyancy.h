#pragma once

#include "engine/physics/collision.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::physics {
class BoxCollider;
class Collider;
}  // namespace engine::physics
namespace engine::serial {
template <class T>
class Fields;
}
namespace tarnwell::core::ecs::mono_links {
class MonoEntity;
}

namespace tarnwell::water {

// A box of water on a trigger: bodies of the interaction layers inside it are pushed up by how
// deep and how much of them is under water (never down), and bodies of the entity world splash
// on entering.
class WaterBuoyancy final : public engine::scene::Behaviour,
                            public engine::physics::ContactReceiver {
 public:
  float density = 500.0f;
  float buoyancyEfficiency = 1.0f;
  engine::scene::Ref<core::ecs::mono_links::MonoEntity> splashEffectPrefab;  // pooled
  int interactionLayer = 0;                                                  // layer mask
  engine::scene::Ref<engine::physics::BoxCollider> waterCollider;

  static void DeclareFields(engine::serial::Fields<WaterBuoyancy>& fields);

  // The collider's footprint times the height it shares with the water.
  float CalculateSubmergedVolume(const engine::physics::Collider& collider) const;
  // How far the collider's bottom is below the surface, as a fraction of the water's depth.
  float CalculateDepth(const engine::physics::Collider& collider) const;
  // Whether the volume found its box at start and pushes.
  bool Working() const { return working_; }
  int SplashCount() const { return splashes_; }

  void OnTriggerEnter(engine::physics::Collider& other) override;
  void OnTriggerStay(engine::physics::Collider& other) override;

 protected:
  void Start() override;

 private:
  bool Affects(const engine::physics::Collider& other) const;

  bool working_ = false;
  int splashes_ = 0;
};

}  // namespace tarnwell::water
