/*
 * Prepares a world for loading the game's assets by running the engine's and the game's installers
 * against it; it keeps no state of its own.
 */
#include "app/game_loaders.h"

#include "core/utils/anim/state_behaviours.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour_types.h"
#include "engine/input/input_action_file.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material_asset.h"
#include "engine/scene/world.h"
#include "engine/timeline/timeline_types.h"
#include "engine/ui/ui_types.h"
#include "gameplay/world/level_light_settings_config.h"
#include "presentation/timeline/timeline_types.h"
#include "presentation/tutorial/tutorial_types.h"

namespace tarnwell::app {

void InstallGameLoaders(engine::scene::World& world) {
  // The result is not used; the call is made for its effect on the world.
  engine::physics::PhysicsSystem::For(world);
  engine::render::InstallMaterialLoader(world);
  engine::input::InstallInputActionsLoader(world);
  tarnwell::lighting::InstallLightSettingsLoader(world);
  engine::ui::InstallUiLoaders(world);
  engine::anim::InstallAnimLoaders(world);
  // Passes the game's state behaviours to the type table kept for this world, so another world
  // needs its own call.
  RegisterAnimatorStateBehaviours(engine::anim::StateBehaviourTypes::For(world));
  engine::timeline::InstallTimelineLoader(world);
  tarnwell::tutorial::InstallTutorialGraphs(world);
  // Likewise per world: the game's tracks go into this world's timeline types, beside the loader
  // installed above.
  tarnwell::timeline::RegisterTimelineTracks(engine::timeline::TimelineTypes::For(world));
}

}  // namespace tarnwell::app
