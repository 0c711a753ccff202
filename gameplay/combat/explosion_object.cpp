/*
 * Counts down a placed object's delay, then posts an ExplosionComp to the entity world, shakes the
 * camera and shows the effect. Start arms the countdown, Update runs it on scene time, and Explode
 * does the work; damage is left to whatever reads the request.
 */
#include "gameplay/combat/explosion_object.h"

#include "core/services/service_locator.h"
#include "engine/camera/impulse.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "gameplay/combat/explosion_components.h"

namespace tarnwell::core::ecs::explosion {

void ExplosionObject::DeclareFields(engine::serial::Fields<ExplosionObject>& fields) {
  fields.Add("_effect", &ExplosionObject::_effect)
      .Add("_delay", &ExplosionObject::_delay)
      .Add("_damage", &ExplosionObject::_damage)
      .Add("_impulse", &ExplosionObject::_impulse)
      .Add("_destructionsImpulse", &ExplosionObject::_destructionsImpulse)
      .Add("_radius", &ExplosionObject::_radius)
      .Add("_cameraImpulse", &ExplosionObject::_cameraImpulse);
}

void ExplosionObject::Start() {
  ServiceLocator::TryGet(_ecsWorld);
  left_ = _delay;
  waiting_ = true;
}

void ExplosionObject::Update() {
  if (!waiting_) return;
  left_ -= GetWorld().GetTime().DeltaTime();
  // A delay of 0 explodes on the first Update.
  if (left_ > 0.0f) return;
  waiting_ = false;
  Explode();
}

void ExplosionObject::Explode() {
  // Without a live entity world there is no request, but the camera impulse and the effect still
  // run.
  if (_ecsWorld && _ecsWorld->IsAlive()) {
    auto& request = _ecsWorld->GetPool<ExplosionComp>().Add(_ecsWorld->NewEntity());
    // Filled by position, so the order must match the members of ExplosionComp.
    request = {GetTransform().Position(), _radius, _impulse, _destructionsImpulse, _damage};
  }
  if (_cameraImpulse) _cameraImpulse->GenerateImpulse();
  if (_effect) _effect->SetActive(true);
}

}  // namespace tarnwell::core::ecs::explosion
