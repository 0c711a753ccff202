#pragma once

#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/object.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "presentation/input/input_components.h"
#include "telemetry/game_analytics/analytics_helper_service.h"

namespace engine::input {
class InputAction;
class InputActionsAsset;
}  // namespace engine::input
namespace engine::scene {
class World;
}
namespace tarnwell::input {
class DynamicScreenStick;
}

namespace tarnwell::core::ecs::input {

// Rebuilds every living player's InputComp each frame from the action "Move" and the on-screen
// stick; while any entity carries LockInputsComp the players get zero input.
class ReadInputSystem final : public engine::ecs::IEcsInitSystem,
                              public engine::ecs::IEcsRunSystem {
 public:
  // Squared length below which the stick counts as at rest.
  static constexpr float InputMoveThresh = 0.0001f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(_players, _lockInputsFilter, _inputsFilter, _inputPool, _gameConfig, _analyticsHelper,
            _world);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void ReadPlayer(int entity);
  bool AnyKeyHeld() const;

  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>, engine::ecs::Exc<death::DeadComp>>
      _players;
  engine::ecs::EcsFilter<engine::ecs::Inc<LockInputsComp>> _lockInputsFilter;
  engine::ecs::EcsFilter<engine::ecs::Inc<InputComp>> _inputsFilter;
  engine::ecs::EcsPool<InputComp>* _inputPool = nullptr;
  engine::ecs::Custom<configs::GameConfig> _gameConfig;
  // Times the touching of the stick ("move_stick").
  engine::ecs::Custom<tarnwell::analytics::AnalyticsHelperService> _analyticsHelper;
  // The scene world, whose resources hold the action asset.
  engine::ecs::Custom<engine::scene::World> _world;
  engine::scene::Ref<engine::input::InputActionsAsset> _actions;
  engine::input::InputAction* _moveAction = nullptr;
  engine::input::InputAction* _attackAction = nullptr;
  engine::scene::Ref<tarnwell::input::DynamicScreenStick> _moveStick;
};

}  // namespace tarnwell::core::ecs::input
