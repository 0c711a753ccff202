/*
 * Turns the "Move" action and the on-screen stick into one InputComp per living player each frame.
 * Init loads the action asset, enables its actions and fetches the stick from the gamepad. Run
 * then drops the previous components and either adds zeroed ones while input is locked or lets
 * ReadPlayer fill them. The direction comes from the action alone; the stick is asked only whether
 * it is touched.
 */
#include "presentation/input/read_input_system.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/services/service_locator.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_file.h"
#include "engine/input/input_system.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "presentation/input/dynamic_screen_stick.h"
#include "presentation/input/virtual_game_pad.h"
#include "telemetry/game_analytics/analytics_helper_service.h"

namespace tarnwell::core::ecs::input {

namespace {
constexpr float kDirectionEpsilon = 0.00001f;

// Returns null for an unknown name and notes it in missing, so Init can carry on and report all
// gaps in one message.
engine::input::InputAction* EnableAction(const engine::input::InputActionAsset& asset,
                                         const char* name, const std::string& path,
                                         std::vector<std::string>& missing) {
  engine::input::InputAction* action = asset.FindAction(name);
  if (action == nullptr) {
    missing.push_back(std::string("the action \"") + name + "\" in '" + path + "'");
  } else {
    action->Enable();
  }
  return action;
}
}  // namespace

// What is missing is said once here; every frame after reads it as zero.
void ReadInputSystem::Init(engine::ecs::EcsSystems&) {
  std::vector<std::string> missing;
  const std::string path = _gameConfig ? _gameConfig->InputActionAsset : std::string();
  if (path.empty()) {
    missing.push_back("an input action asset (GameConfig.InputActionAsset is empty)");
  } else if (!_world) {
    missing.push_back("a scene world to load '" + path + "' from");
  } else {
    _actions = _world->GetResources().Load<engine::input::InputActionsAsset>(path);
    if (!_actions) missing.push_back("the input action asset '" + path + "'");
  }
  if (_actions) {
    _moveAction = EnableAction(_actions->Actions(), "Move", path, missing);
    _attackAction = EnableAction(_actions->Actions(), "Attack", path, missing);
  }
  tarnwell::input::VirtualGamePad* pad = nullptr;
  if (!ServiceLocator::TryGet(pad)) {
    missing.push_back("a VirtualGamePad in the service registry");
  } else {
    _moveStick = pad->MoveStick();
    if (!_moveStick) missing.push_back("a MoveStick on the VirtualGamePad");
  }
  if (missing.empty()) return;
  std::string message = "ReadInputSystem: missing ";
  for (std::size_t i = 0; i < missing.size(); ++i) message += (i ? "; " : "") + missing[i];
  engine::scene::LogError(message + "; the player's input reads zero there");
}

void ReadInputSystem::Run(engine::ecs::EcsSystems&) {
  // This filter doesn't exclude the dead, so a player who died since the last frame loses the
  // component too. The timer stops here and starts again in ReadPlayer while a touch lasts; a
  // locked frame leaves it stopped.
  for (int entity : _inputsFilter) {
    _inputPool->Del(entity);
    if (_analyticsHelper) _analyticsHelper->StopTimer(analytics::AnalyticsTimerIds::MoveStickTimer);
  }
  if (!_lockInputsFilter.IsEmpty()) {
    for (int entity : _players) _inputPool->Add(entity);
    return;
  }
  for (int entity : _players) ReadPlayer(entity);
}

void ReadInputSystem::ReadPlayer(int entity) {
  InputComp& input = _inputPool->Add(entity);
  const glm::vec2 v = _moveAction ? _moveAction->ReadValue<glm::vec2>() : glm::vec2(0.0f);
  input.RawVector = v;
  // Squared length against a squared limit: (0.3, 0.4) gives 0.25, passes, and becomes (0.6, 0.8).
  // (0.005, 0) gives 0.000025 and leaves Vector zero, while RawVector still holds it.
  if (glm::dot(v, v) > InputMoveThresh) {
    const float m = glm::length(v);
    input.Vector = m > kDirectionEpsilon ? v / m : glm::vec2(0.0f);
  }
  input.HasTouch = (_moveStick && _moveStick->HasTouch()) || AnyKeyHeld();
  if (input.HasTouch && _analyticsHelper) {
    _analyticsHelper->StartTimer(analytics::AnalyticsTimerIds::MoveStickTimer);
  }
}

// Asks the input system that owns the loaded asset, or the default one if loading failed, so
// HasTouch can be true even when "Move" reads zero.
bool ReadInputSystem::AnyKeyHeld() const {
  const engine::input::InputSystem& devices =
      _actions ? _actions->Actions().System() : engine::input::InputSystem::Default();
  return devices.AnyKey();
}

}  // namespace tarnwell::core::ecs::input
