/*
 * Shows theft progress read from the ECS world and lets a forced finish end the theft on display.
 * Update polls the filter and remembers the entity it drew last in shown_, which OnForceFinish
 * unpacks later.
 */
#include "presentation/ui/hud/car_theft_progress_panel.h"

#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"

namespace tarnwell::ui {

void CarTheftProgressPanel::DeclareFields(engine::serial::Fields<CarTheftProgressPanel>& f) {
  f.Inherit<RobBoostPanel>().Add("_buttons", &CarTheftProgressPanel::_buttons);
}

void RobProgressPanel::DeclareFields(engine::serial::Fields<RobProgressPanel>& f) {
  f.Inherit<RobBoostPanel>();
}

void CarTheftProgressPanel::Awake() {
  RobBoostPanel::Awake();
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  if (!_world) return;
  _theftFilter = _world->Filter<engine::ecs::Inc<Theft>>();
  _theftPool = &_world->GetPool<Theft>();
}

void CarTheftProgressPanel::Update() {
  if (!_theftPool) return;
  for (const int entity : _theftFilter) {
    const Theft& theft = _theftPool->Get(entity);
    // Time counts down: with MaxTime 20 and Time 5 the bar shows (20 - 5) / 20 = 0.75. A MaxTime
    // of 0 or less shows a full bar.
    SetProgress(theft.MaxTime > 0 ? (theft.MaxTime - theft.Time) / theft.MaxTime : 1.0f);
    if (missing_.Require(static_cast<bool>(_buttons), *this, "_buttons")) {
      _buttons->SetActive(!theft.HideButtons);
    }
    shown_ = _world->PackEntity(entity);
  }
}

// The theft may have ended since the last Update, so the entity and its component are both checked
// before the write.
void CarTheftProgressPanel::OnForceFinish() {
  int entity = -1;
  if (_theftPool && shown_.Unpack(_world, entity) && _theftPool->Has(entity)) {
    _theftPool->Get(entity).Time = 0;
  }
}

}  // namespace tarnwell::ui
