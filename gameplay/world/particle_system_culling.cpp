/*
 * Plays or pauses a particle effect and switches its renderers as its bounding sphere enters or
 * leaves the camera's view. Initialise sets up the culling group, Update moves the sphere and
 * picks the frames for testing, and the group's callback leads through OnVisibilityChanged to
 * ApplyVisibility and the cullingChanged event.
 */
#include "gameplay/world/particle_system_culling.h"

#include "core/services/service_locator.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "gameplay/camera/camera_rig.h"

namespace tarnwell::culling {

void ParticleSystemCulling::DeclareFields(engine::serial::Fields<ParticleSystemCulling>& fields) {
  fields.Add("cullingChanged", &ParticleSystemCulling::cullingChanged)
      .Add("cullingRadius", &ParticleSystemCulling::cullingRadius)
      .Add("isStatic", &ParticleSystemCulling::isStatic)
      .Add("groupCount", &ParticleSystemCulling::groupCount);
}

void ParticleSystemCulling::OnEnable() {
  Initialise();
}

void ParticleSystemCulling::Initialise() {
  camera::CameraRig* rig = nullptr;
  // Returning here leaves isInit false, so Update tries again each frame until the rig has a
  // camera.
  if (!core::ServiceLocator::TryGet(rig) || rig == nullptr || !rig->Camera) return;
  target = GetComponent<engine::fx::ParticleSystem>();
  if (!renderersCollected) {
    particleRenderers =
        GetGameObject().GetComponentsInChildren<engine::render::ParticleSystemRenderer>(true);
    renderersCollected = true;
  }
  cachedTransform = &GetTransform();
  if (!cullingGroup.Created()) {
    cullingGroup.Create(GetWorld(), rig->Camera, cachedTransform->Position(), cullingRadius,
                        [this](bool visible) { OnVisibilityChanged(visible); });
  }
  // A group kept from before a disable still holds its old sphere, so position and radius are
  // written again.
  cullingGroup.Sphere() = {cachedTransform->Position(), cullingRadius};
  cullingGroup.Hand();
  ApplyVisibility(cullingGroup.IsVisible());
  cullingGroup.SetEnabled(true);
  isInit = true;
}

void ParticleSystemCulling::Update() {
  if (!isInit) Initialise();
  if (isInit && isGroupCountSet) {
    // With a count of 3 and an index of 1 the group is enabled on frames 1, 4 and 7. The test for
    // a count above zero comes first because it guards the remainder.
    cullingGroup.SetEnabled(groupCount > 0 && frameNumber % groupCount == groupIndex);
    if (!isStatic) {
      cullingGroup.Sphere().position = cachedTransform->Position();
      cullingGroup.Hand();
    }
  }
  ++frameNumber;
}

void ParticleSystemCulling::ApplyVisibility(bool visible) {
  if (target) {
    if (visible) {
      target->Play(true);
    } else {
      target->Pause(true);
    }
  }
  for (const auto& r : particleRenderers) {
    if (r) r->SetEnabled(visible);
  }
}

void ParticleSystemCulling::OnVisibilityChanged(bool visible) {
  ApplyVisibility(visible);
  cullingChanged.Invoke(visible);
}

void ParticleSystemCulling::OnDisable() {
  cullingGroup.SetEnabled(false);
  isInit = false;
  // While disabled no visibility change would resume the effect, so it is left playing and shown.
  if (target) ApplyVisibility(true);
}

void ParticleSystemCulling::OnDestroy() {
  cullingGroup.Dispose();
}

}  // namespace tarnwell::culling
