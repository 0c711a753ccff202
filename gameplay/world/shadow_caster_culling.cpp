/*
 * Switches an object's shadow casting and animator with its visibility and passes the change on as
 * an entity event. Initialise gathers the components and creates the culling group, Update keeps
 * the sphere on the object, and the group's callback enters at OnVisibilityChanged, which does the
 * switching through SetComponents.
 */
#include "gameplay/world/shadow_caster_culling.h"

#include "core/mono_links/mono_entity.h"
#include "core/physics/ecs_physics_events.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "gameplay/camera/camera_rig.h"

namespace tarnwell::culling {

using core::ecs::physics::EcsPhysicsEvents;

void ShadowCasterCulling::DeclareFields(engine::serial::Fields<ShadowCasterCulling>& fields) {
  fields.Add("cullingRadius", &ShadowCasterCulling::cullingRadius)
      .Add("shadowCasterCulling", &ShadowCasterCulling::shadowCasterCulling)
      .Add("animationCulling", &ShadowCasterCulling::animationCulling)
      .Add("monoEntity", &ShadowCasterCulling::monoEntity);
}

void ShadowCasterCulling::OnEnable() {
  Initialise();
}

void ShadowCasterCulling::Initialise() {
  camera::CameraRig* rig = nullptr;
  // Without a camera isInit stays false and Update repeats the attempt on the next frame.
  if (!core::ServiceLocator::TryGet(rig) || rig == nullptr || !rig->Camera) return;
  if (shadowCasterCulling) {
    // Gathered anew at each initialisation, so renderers added while the component was disabled
    // are found on enabling.
    renderers = GetGameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true);
  }
  if (animationCulling) animator = GetComponent<engine::anim::Animator>();
  cachedTransform = &GetTransform();
  // OnDisable only switches the group off, so enabling again reuses it; its callback holds this
  // object's pointer until OnDestroy disposes of the group.
  if (!cullingGroup.Created()) {
    cullingGroup.Create(GetWorld(), rig->Camera, cachedTransform->Position(), cullingRadius,
                        [this](bool visible) { OnVisibilityChanged(visible); });
  }
  cullingGroup.SetEnabled(true);
  isInit = true;
}

void ShadowCasterCulling::Update() {
  if (!isInit) {
    Initialise();
    return;
  }
  cullingGroup.Sphere().position = cachedTransform->Position();
  cullingGroup.Hand();
}

void ShadowCasterCulling::SetComponents(bool on) {
  if (shadowCasterCulling) {
    for (const auto& r : renderers) {
      if (r) {
        r->SetShadowCasting(on ? engine::render::ShadowCastingMode::On
                               : engine::render::ShadowCastingMode::Off);
      }
    }
  }
  if (animationCulling && animator) animator->SetEnabled(on);
}

void ShadowCasterCulling::OnVisibilityChanged(bool visible) {
  SetComponents(visible);
  // The entity is optional: shadows and animation have already been switched by this point.
  if (!monoEntity) return;
  if (visible) {
    EcsPhysicsEvents::RegisterBecameVisibleEvent(monoEntity);
  } else if (monoEntity->Alive()) {
    EcsPhysicsEvents::RegisterBecameInvisibleEvent(monoEntity);
  }
}

void ShadowCasterCulling::OnDisable() {
  cullingGroup.SetEnabled(false);
  isInit = false;
  // Undoes the culling, since nothing would turn shadows or the animator back on while the
  // component is disabled. Before a first successful Initialise there are no renderers or animator
  // to touch.
  SetComponents(true);
}

void ShadowCasterCulling::OnDestroy() {
  cullingGroup.Dispose();
}

}  // namespace tarnwell::culling
