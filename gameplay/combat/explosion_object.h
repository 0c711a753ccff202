#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::camera {
class ImpulseSource;
}
namespace engine::ecs {
class EcsWorld;
}
namespace engine::scene {
class GameObject;
}

namespace tarnwell::core::ecs::explosion {

// A placed object that becomes an explosion of the entity world once its delay of game time has
// passed; destroyed before that, it never explodes.
class ExplosionObject final : public engine::scene::Behaviour {
 public:
  static void DeclareFields(engine::serial::Fields<ExplosionObject>& fields);

  engine::scene::Ref<engine::scene::GameObject> _effect;
  float _delay = 0.0f;
  float _damage = 0.0f;
  float _impulse = 0.0f;
  float _destructionsImpulse = 1000.0f;
  float _radius = 0.0f;
  engine::scene::Ref<engine::camera::ImpulseSource> _cameraImpulse;

  void Explode();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::ecs::EcsWorld* _ecsWorld = nullptr;
  float left_ = 0.0f;
  bool waiting_ = false;
};

}  // namespace tarnwell::core::ecs::explosion
