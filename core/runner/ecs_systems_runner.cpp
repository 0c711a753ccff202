/*
 * Builds the level's two system groups from entry lists and drives them from the engine's
 * callbacks. StartUp takes the services from ServiceLocator, then for each group adds the entries,
 * injects the services and initialises it; the finished groups reach the members only at the end.
 * Update and FixedUpdate do nothing until then. Both groups work on one shared ECS world, which
 * TearDown empties but does not destroy.
 */
#include "core/runner/ecs_systems_runner.h"

#include <stdexcept>

#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/event_bus/event_bus.h"
#include "core/physics/ecs_physics_events.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/player_service.h"
#include "presentation/tutorial/tutorial_controller.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::core::ecs {

using engine::ecs::EcsSystems;
using engine::ecs::EcsWorld;

EcsSystemsRunner::EcsSystemsRunner()
    : updateEntries_(UpdateGroupEntries()), physicsEntries_(PhysicsGroupEntries()) {}

// A copy starts unbuilt: its groups are made by its own start-up.
EcsSystemsRunner::EcsSystemsRunner(const EcsSystemsRunner& other)
    : engine::scene::Behaviour(other),
      _autoStart(other._autoStart),
      updateEntries_(other.updateEntries_),
      physicsEntries_(other.physicsEntries_) {}

// Defined here because the header only declares EcsSystems, and the unique_ptr members need the
// full type to delete it.
EcsSystemsRunner::~EcsSystemsRunner() = default;

void EcsSystemsRunner::DeclareFields(engine::serial::Fields<EcsSystemsRunner>& fields) {
  fields.Add("_autoStart", &EcsSystemsRunner::_autoStart);
}

// Replaces both lists rather than adding to them, so an empty vector gives a group without
// entries.
void EcsSystemsRunner::SetEntries(std::vector<RunnerEntry> update,
                                  std::vector<RunnerEntry> physics) {
  if (systems_) throw std::logic_error("EcsSystemsRunner: entries are set before StartUp");
  updateEntries_ = std::move(update);
  physicsEntries_ = std::move(physics);
}

// Both groups stay in locals until each has been initialised, so a throw on the way leaves
// IsStarted false.
void EcsSystemsRunner::StartUp() {
  if (systems_) throw std::logic_error("EcsSystemsRunner: StartUp runs once");
  EcsWorld* world = ServiceLocator::Get<EcsWorld>();
  EventBus* bus = ServiceLocator::Get<EventBus>();
  auto* gameConfig = ServiceLocator::Get<configs::GameConfig>();
  auto* sceneConfig = ServiceLocator::Get<configs::SceneConfig>();
  auto* playerService = ServiceLocator::Get<player::PlayerService>();
  auto* analyticsTracker = ServiceLocator::Get<analytics::AnalyticsTracker>();
  auto* itemsService = ServiceLocator::Get<items::ItemsService>();
  auto* rig = ServiceLocator::Get<camera::CameraRig>();
  // Only these two are dereferenced below without a test, so only their absence stops the
  // start-up; rig and analyticsTracker are checked where they are used.
  if (!world || !bus) throw std::runtime_error("EcsSystemsRunner: no game world or event bus");
  engine::render::Camera* camera = rig ? rig->Camera.Get() : nullptr;
  // Systems that count time read the frame clock of the runner's own scene world.
  engine::scene::Time* time = &GetWorld().GetTime();
  // Systems that load resources named by the configuration load them from it.
  engine::scene::World* sceneWorld = &GetWorld();

  // Set before any system is added or initialised. It is a static shared by all runners, which is
  // why TearDown compares it with its own world before clearing it.
  physics::EcsPhysicsEvents::EcsWorld = world;
  auto systems = std::make_unique<EcsSystems>(*world);
  RunnerBuild build{*systems, *bus};
  // List order becomes the order in which systems are added to the group.
  for (const RunnerEntry& entry : updateEntries_) entry.Add(build);
  // Comes after the entries, so the systems are there to be filled, and before Init, so they can
  // use the injected services in it.
  systems->Inject(gameConfig, sceneConfig, playerService, itemsService, bus, analyticsTracker, rig,
                  camera, time, sceneWorld);
  // Analytics and the tutorials are taken from the registry at this moment, in a pass of their
  // own.
  quillast::analytics::AnalyticsService* analyticsService = nullptr;
  ServiceLocator::TryGet(analyticsService);
  tarnwell::analytics::AnalyticsPlayerData* analyticsData = nullptr;
  ServiceLocator::TryGet(analyticsData);
  // Level test worlds run without the analytics timers.
  analytics::AnalyticsHelperService* analyticsHelper = nullptr;
  ServiceLocator::TryGet(analyticsHelper);
  ::tarnwell::tutorial::TutorialController* tutorials = nullptr;
  ServiceLocator::TryGet(tutorials);
  // The analytics service goes in twice, as its concrete type and as IAnalyticsService, so a
  // system can ask for either.
  systems->Inject(
      analyticsService,
      engine::ecs::EcsInjectObject::As<quillast::analytics::IAnalyticsService>(analyticsService),
      analyticsData, analyticsHelper, tutorials);
  systems->Init();

  auto physicsSystems = std::make_unique<EcsSystems>(*world);
  RunnerBuild physicsBuild{*physicsSystems, *bus};
  for (const RunnerEntry& entry : physicsEntries_) entry.Add(physicsBuild);
  // A shorter list than the update group's: it has no items service, tracker, rig, camera or scene
  // world. A physics system that needs one of them needs it added here.
  physicsSystems->Inject(gameConfig, sceneConfig, playerService, bus, time);
  physicsSystems->Init();

  world_ = world;
  eventBus_ = bus;
  systems_ = std::move(systems);
  physicsSystems_ = std::move(physicsSystems);
  if (analyticsTracker) analyticsTracker->TrackApplicationLoad();
}

void EcsSystemsRunner::Start() {
  if (_autoStart) StartUp();
}

void EcsSystemsRunner::Update() {
  if (systems_) systems_->Run();
}

void EcsSystemsRunner::FixedUpdate() {
  if (physicsSystems_) physicsSystems_->Run();
}

void EcsSystemsRunner::OnDestroy() {
  TearDown();
}

// The update systems are destroyed first, while the entities still exist for their clean-up. Then
// the entities are deleted, and the physics group goes last. Before StartUp the members are null
// and the steps are skipped.
void EcsSystemsRunner::TearDown() {
  if (physics::EcsPhysicsEvents::EcsWorld == world_) physics::EcsPhysicsEvents::EcsWorld = nullptr;
  if (systems_) {
    systems_->Destroy();
    systems_.reset();
  }
  // The world is the registry's and serves the next level, empty.
  if (world_ && world_->IsAlive()) {
    std::vector<int> entities;
    // The ids are collected first, so the deletion does not change the set being walked.
    world_->GetAllEntities(entities);
    for (int entity : entities) world_->DelEntity(entity);
  }
  if (physicsSystems_) {
    physicsSystems_->Destroy();
    physicsSystems_.reset();
  }
  world_ = nullptr;
  eventBus_ = nullptr;
}

}  // namespace tarnwell::core::ecs
