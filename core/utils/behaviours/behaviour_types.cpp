/*
 * Ties behaviour classes to the string names the type registry knows them by, and lists the
 * serialized event fields of OnEnableDisableEvents. The names are literals, so renaming a class
 * leaves its registered name unchanged. Registration creates no behaviour itself; it only fills
 * the registry passed in.
 */
#include "core/utils/behaviours/behaviour_types.h"

#include "core/utils/anim/simple_animations.h"
#include "core/utils/behaviours/face_camera.h"
#include "core/utils/behaviours/on_enable_disable_events.h"
#include "core/utils/behaviours/radius_renderer.h"
#include "core/utils/behaviours/rotation_locks.h"
#include "core/utils/mesh/particle_color_from_mesh.h"
#include "core/utils/mesh/tile_move.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::common::ui {

void OnEnableDisableEvents::DeclareFields(engine::serial::Fields<OnEnableDisableEvents>& f) {
  f.Add("Started", &OnEnableDisableEvents::Started)
      .Add("Enabled", &OnEnableDisableEvents::Enabled)
      .Add("Disabled", &OnEnableDisableEvents::Disabled);
}

}  // namespace tarnwell::common::ui

namespace tarnwell::core {

void RegisterSceneBehaviourTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<FaceCamera>("FaceCamera");
  registry.Register<NoRotation>("NoRotation");
  // FreezeRotation and TrafficData are declared in the global namespace, unlike NoRotation; the
  // unqualified names still resolve because lookup moves outward from tarnwell::core.
  registry.Register<FreezeRotation>("FreezeRotation");
  registry.Register<RadiusRenderer>("RadiusRenderer");
  registry.Register<TrafficData>("TrafficData");
  registry.Register<common::ui::OnEnableDisableEvents>("OnEnableDisableEvents");
  registry.Register<ParticleColorFromMesh>("ParticleColorFromMesh");
  registry.Register<TileMove>("TileMove");
  registry.Register<RotateObject>("RotateObject");
  registry.Register<ScaleAnimation>("ScaleAnimation");
  registry.Register<AnimatePosition>("AnimatePosition");
  registry.Register<AnimateRotation>("AnimateRotation");
}

}  // namespace tarnwell::core
