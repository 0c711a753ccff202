/*
 * Fills one TypeRegistry by handing it to a run of registration functions, the engine's areas
 * first and the game's own after them. The registry belongs to the caller and is changed in place;
 * nothing is returned, so the caller gets no word of what was added. The headers included here
 * bring those functions in, so a new area needs both its include and its call: with the include
 * alone the code still compiles, and this function then leaves that area's types out.
 */
#include "app/component_types.h"

#include "core/boot/boot_types.h"
#include "core/common/common_types.h"
#include "core/config/scene_config.h"
#include "core/mono_links/mono_links_types.h"
#include "core/physics/physics_types.h"
#include "core/pooling/pooling_types.h"
#include "core/utils/behaviours/behaviour_types.h"
#include "core/utils/controllers/custom_gravity.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera_types.h"
#include "engine/fx/fx_types.h"
#include "engine/nav/nav_registration.h"
#include "engine/physics/physics_registration.h"
#include "engine/render/render_types.h"
#include "engine/serial/type_registry.h"
#include "engine/timeline/timeline_player.h"
#include "engine/traffic/traffic_component.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_types.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/combat/combat_links.h"
#include "gameplay/items/item_links.h"
#include "gameplay/monster/monster_links.h"
#include "gameplay/movement/movement_links.h"
#include "gameplay/physics/ground_penetration_types.h"
#include "gameplay/physics/water_types.h"
#include "gameplay/police/helicopter_links.h"
#include "gameplay/police/police_links.h"
#include "gameplay/police/retreat_links.h"
#include "gameplay/vehicles/vehicle_links.h"
#include "gameplay/vfx/number_view.h"
#include "gameplay/vfx/vfx_types.h"
#include "gameplay/world/blur_camera.h"
#include "gameplay/world/culling_types.h"
#include "gameplay/world/district_links.h"
#include "gameplay/world/interaction_links.h"
#include "gameplay/world/level_hooks.h"
#include "gameplay/world/optimisation_components.h"
#include "gameplay/world/spawn_links.h"
#include "gameplay/world/traffic_control_links.h"
#include "presentation/audio/sound_types.h"
#include "presentation/cutscenes/cutscene_types.h"
#include "presentation/input/input_types.h"
#include "presentation/timeline/timeline_types.h"
#include "presentation/tutorial/tutorial_types.h"
#include "presentation/ui/ui_types.h"
#include "telemetry/analytics/diagnostic_panel.h"
#include "telemetry/cheats/debug_behaviours.h"
#include "telemetry/game_analytics/game_analytics_types.h"
#include "voxels/destruction/destruction_links.h"
#include "voxels/engine/destruction/destruction_types.h"
#include "voxels/engine/voxel_engine_types.h"

namespace tarnwell::app {

void RegisterComponentTypes(engine::serial::TypeRegistry& registry) {
  engine::render::RegisterRenderTypes(registry);
  engine::camera::RegisterCameraTypes(registry);
  engine::physics::RegisterPhysicsTypes(registry);
  engine::fx::RegisterFxTypes(registry);
  engine::nav::RegisterNavTypes(registry);
  engine::traffic::RegisterTrafficTypes(registry);
  engine::ui::RegisterUiTypes(registry);
  engine::anim::RegisterAnimTypes(registry);
  engine::tween::RegisterTweenTypes(registry);
  engine::timeline::RegisterTimelineComponentTypes(registry);
  // The engine's timeline components went in with the call above; this one adds the types of the
  // game's own timeline namespace. The two functions have similar names but are separate, and both
  // are needed.
  tarnwell::timeline::RegisterTimelineTypes(registry);
  tarnwell::cutscenes::RegisterCutsceneTypes(registry);
  quillast::voxel_engine::RegisterVoxelEngineTypes(registry);
  // Shares its function name with the core::ecs::destruction call further down. They are different
  // functions in different namespaces, so neither call can be dropped as a repeat of the other.
  quillast::voxel_engine::destructions::RegisterDestructionTypes(registry);
  // From here core:: is looked up outward from tarnwell::app and finds tarnwell::core, so it needs
  // no prefix. The bare camera::, input:: and analytics:: below are found by the same lookup and
  // cannot mean engine::camera, engine::input or quillast::analytics, which have to be spelled
  // out.
  core::configs::RegisterConfigTypes(registry);
  tutorial::RegisterTutorialTypes(registry);
  core::ecs::mono_links::RegisterMonoLinkTypes(registry);
  core::ecs::common::RegisterCommonTypes(registry);
  core::ecs::physics::RegisterPhysicsBridgeTypes(registry);
  pooling::RegisterPoolingTypes(registry);
  ::RegisterControllerTypes(registry);
  core::RegisterSceneBehaviourTypes(registry);
  core::ecs::vfx::RegisterVfxTypes(registry);
  // The vfx namespace has two registration functions, so it takes two calls; dropping either
  // leaves its group of types out of this pass.
  core::ecs::vfx::RegisterNumberTypes(registry);
  core::ecs::items::RegisterItemTypes(registry);
  core::ecs::interactions::RegisterInteractionTypes(registry);
  core::ecs::district::RegisterDistrictTypes(registry);
  core::ecs::spawn::RegisterSpawnTypes(registry);
  core::ecs::traffic::RegisterTrafficControlTypes(registry);
  core::ecs::world_state::RegisterWorldStateTypes(registry);
  core::RegisterBootTypes(registry);
  camera::RegisterCameraRigTypes(registry);
  core::ecs::movement::RegisterMovementTypes(registry);
  core::ecs::car::RegisterVehicleTypes(registry);
  core::ecs::police::RegisterPoliceTypes(registry);
  core::ecs::battle::RegisterCombatTypes(registry);
  core::ecs::helicopter::RegisterHelicopterTypes(registry);
  // The retreat types sit in the enemies namespace, apart from the police types registered above,
  // though both headers are under gameplay/police. Search by function name rather than by folder.
  core::ecs::enemies::RegisterRetreatTypes(registry);
  core::ecs::player::RegisterMonsterTypes(registry);
  core::ecs::destruction::RegisterDestructionTypes(registry);
  culling::RegisterCullingTypes(registry);
  cheats::RegisterCheatsTypes(registry);
  quillast::analytics::RegisterDiagnosticPanelTypes(registry);
  core::ecs::optimization::RegisterOptimisationTypes(registry);
  water::RegisterWaterTypes(registry);
  // A second visit to core::ecs::physics: the bridge types were added near the top, and this call
  // adds a separate group.
  core::ecs::physics::RegisterGroundAndPenetrationTypes(registry);
  blur::RegisterBlurTypes(registry);
  ui_system::RegisterUiSystemTypes(registry);
  sound::RegisterSoundTypes(registry);
  analytics::RegisterGameAnalyticsTypes(registry);
  input::RegisterInputTypes(registry);
}

}  // namespace tarnwell::app
