#pragma once

#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ecs {
class EcsWorld;
}

namespace tarnwell::core::ecs::explosion {

// Turns each world hit of its particle system's particles into an explosion request at the hit
// point, then runs its editor callbacks.
class ParticleCollisionExplosionBehaviour final : public engine::scene::Behaviour,
                                                  public engine::fx::ParticleCollisionListener {
 public:
  static void DeclareFields(engine::serial::Fields<ParticleCollisionExplosionBehaviour>& fields);

  engine::scene::Ref<engine::fx::ParticleSystem> _particles;
  int _damage = 0;
  int _impulse = 300;
  int _radius = 5;
  engine::ui::UIEvent<> _onCollision;

  void OnParticleCollision(engine::scene::GameObject& other) override;

 protected:
  void Awake() override;

 private:
  std::vector<engine::fx::ParticleCollisionEvent> _collisionEvents;
  engine::ecs::EcsWorld* _world = nullptr;
};

}  // namespace tarnwell::core::ecs::explosion
