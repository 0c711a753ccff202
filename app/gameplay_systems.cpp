/*
 * Builds an entity world, an event bus and two systems, hands the systems the clock and services
 * they need, and runs them from the world's Update phase. The configuration and player service are
 * looked up during construction, so they have to be registered first.
 */
#include "app/gameplay_systems.h"

#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/world.h"
#include "gameplay/items/upgrades_system.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/world/time_system.h"

namespace tarnwell::app {

struct GameplaySystems::Impl {
  engine::ecs::EcsWorld ecsWorld;
  core::EventBus eventBus;
  // Built from ecsWorld, so it has to stay declared after it.
  engine::ecs::EcsSystems systems{ecsWorld};
  engine::scene::PhaseRegistration update;

  explicit Impl(engine::scene::World& world) {
    using core::ServiceLocator;
    systems.Add<core::ecs::time_control::TimeSystem>()
        .Add<core::ecs::upgrades::UpgradesSystem>()
        .Inject(&world.GetTime(), ServiceLocator::Get<core::configs::GameConfig>(),
                ServiceLocator::Get<player::PlayerService>(), &eventBus);
    systems.Init();
    update = world.Loop().Add(engine::scene::Phase::Update, "GameplaySystems",
                              [this] { systems.Run(); });
  }
  ~Impl() {
    // The loop's callback holds this object's address and runs the systems, so it is unhooked
    // before they are destroyed.
    update.Reset();
    systems.Destroy();
  }
};

GameplaySystems::GameplaySystems(engine::scene::World& world)
    : impl_(std::make_unique<Impl>(world)) {}

GameplaySystems::~GameplaySystems() = default;

}  // namespace tarnwell::app
