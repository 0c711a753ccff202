/*
 * Copies the score of the player entity to a slider in Update, using the filter and pool that
 * Initialize prepares.
 */
#include "presentation/ui/hud/gameplay_panel.h"

#include "engine/ecs/ecs_world.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"

namespace tarnwell::ui {

using core::ecs::player::PlayerComp;
using core::ecs::vulkrag::SizeDataComp;

void GameplayPanel::DeclareFields(engine::serial::Fields<GameplayPanel>& f) {
  f.Inherit<ui_system::BaseWindowPanel>().Add("_progressSlider", &GameplayPanel::_progressSlider);
}

void GameplayPanel::Initialize() {
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  if (!_world) return;
  _scoreFilter = _world->Filter<engine::ecs::Inc<SizeDataComp, PlayerComp>>();
  _scorePool = &_world->GetPool<SizeDataComp>();
}

void GameplayPanel::Update() {
  // The pool stays null until Initialize has found the world, so earlier updates do nothing.
  if (!_scorePool) return;
  for (const int player : _scoreFilter) {
    if (!missing_.Require(static_cast<bool>(_progressSlider), *this, "_progressSlider")) return;
    // A score of 2500 gives 0.25. The quotient is not clamped here, so a score above 10000 passes
    // a value over 1.
    _progressSlider->SetValue(_scorePool->Get(player).Score / kScoreScale);
  }
}

}  // namespace tarnwell::ui
