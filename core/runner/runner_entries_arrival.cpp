/*
 * Lists the first part of the update group, from player creation to input reading. The slice only
 * describes its entries; the systems are added when a runner calls each entry's Add during
 * StartUp. UpdateGroupEntries puts this slice ahead of the other three, so what is written here
 * can be seen by all of them in the same frame.
 */
#include "core/runner/runner_entry_slices.h"

#include "core/common/transform_systems.h"
#include "gameplay/camera/camera_systems.h"
#include "gameplay/combat/explosion_system.h"
#include "gameplay/combat/health_systems.h"
#include "gameplay/combat/load_gun_system.h"
#include "gameplay/items/update_new_items_system.h"
#include "gameplay/monster/player_lifecycle_systems.h"
#include "gameplay/movement/panic_commands_system.h"
#include "gameplay/npc/panic_system.h"
#include "gameplay/police/helicopter_systems.h"
#include "gameplay/police/police_systems.h"
#include "gameplay/vehicles/car_systems.h"
#include "gameplay/world/district_system.h"
#include "gameplay/world/time_system.h"
#include "gameplay/world/traffic_control_systems.h"
#include "presentation/input/read_input_system.h"
#include "telemetry/cheats/cheats_system.h"

namespace tarnwell::core::ecs::slices {

using namespace tarnwell::core::ecs::common;

// Each name is kept as a string_view, which owns no text, so it has to be a literal or other text
// that outlives the entry.
std::vector<RunnerEntry> ArrivalEntries() {
  // Position decides what a system sees. ReadInputSystem closes the slice, so MoveInputSystem in
  // the combat slice runs after it in the same frame. The health systems run before DamageSystem
  // of the destruction slice, so whatever that writes reaches them one frame later.
  // PanicActivatedComp is cleared between ProcessPanicCommandsSystem and PanicSystem: one added
  // earlier in the frame is gone before PanicSystem runs, while one added later lasts until this
  // place in the next frame.
  return {
      System<player::CreatePlayerSystem>("CreatePlayerSystem"),
      System<cheats::CheatsSystem>("CheatsSystem"),
      System<CopyTransformSystem>("CopyTransformSystem"),
      System<ChangeTransformSystem>("ChangeTransformSystem"),
      System<LerpTransformSystem>("LerpTransformSystem"),
      System<traffic::InitializeTrafficSystem>("InitializeTrafficSystem"),
      System<guns::LoadGunSystem>("LoadGunSystem"),
      System<car::CarHealthSystem>("CarHealthSystem"),
      System<car::CarFlipSystem>("CarFlipSystem"),
      System<explosion::ExplosionSystem>("ExplosionSystem"),
      System<police::PoliceCarSystem>("PoliceCarSystem"),
      System<police::PoliceManSystem>("PoliceManSystem"),
      System<police::PoliceHelicopterSystem>("PoliceHelicopterSystem"),
      System<helicopter::HelicopterHealthSystem>("HelicopterHealthSystem"),
      System<helicopter::ApplyCriticalHelicopterSystem>("ApplyCriticalHelicopterSystem"),
      System<health::HpBarSystem>("HpBarSystem"),
      System<health::PlayerHealthSystem>("PlayerHealthSystem"),
      System<health::NpcHealthSystem>("NpcHealthSystem"),
      System<health::HealthRegenSystem>("HealthRegenSystem"),
      System<movement::ProcessPanicCommandsSystem>("ProcessPanicCommandsSystem"),
      OneFrame<npc::PanicActivatedComp>("OneFrame<PanicActivatedComp>"),
      System<npc::PanicSystem>("PanicSystem"),
      System<district::DistrictSystem>("DistrictSystem"),
      System<traffic::TrafficControlSystem>("TrafficControlSystem"),
      System<time_control::TimeSystem>("TimeSystem"),
      System<items::new_state::UpdateNewItemsSystem>("UpdateNewItemsSystem"),
      System<camera::CameraDistanceSystem>("CameraDistanceSystem"),
      System<player::RespawnPlayerSystem>("RespawnPlayerSystem"),
      System<input::ReadInputSystem>("ReadInputSystem"),
  };
}

}  // namespace tarnwell::core::ecs::slices
