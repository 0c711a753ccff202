/*
 * Drives one slider straight to each new progress and lets a second one trail behind it in a
 * routine. SetProgress stores the target and starts Burn unless one is running; Burn reads the
 * target afresh from the bar, so later calls steer a running burn without a restart. _burnRoutine
 * links the methods: 0 means idle, and both the end of Burn and OnDisable set it back.
 */
#include "presentation/ui/hud/burn_bar.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"

namespace tarnwell::ui {

void BurnBar::DeclareFields(engine::serial::Fields<BurnBar>& f) {
  f.Add("slider", &BurnBar::slider)
      .Add("sliderBurn", &BurnBar::sliderBurn)
      .Add("burnCooldown", &BurnBar::burnCooldown)
      .Add("burnSpeed", &BurnBar::burnSpeed);
}

bool BurnBar::IsActive() const {
  return GetGameObject().ActiveSelf();
}

void BurnBar::SetIsActive(bool active) {
  GetGameObject().SetActive(active);
}

void BurnBar::SetProgress(float progress, bool force) {
  if (progress == _targetValue) return;
  _targetValue = progress;
  if (missing_.Require(static_cast<bool>(slider), *this, "slider")) slider->SetValue(progress);
  if (force || !GetGameObject().ActiveInHierarchy()) {
    SetBurnSlider(progress);
    return;
  }
  if (_burnRoutine != 0) return;  // a running burn keeps its timer
  _burnTimer = burnCooldown;
  const engine::scene::Ref<BurnBar> self(this);
  _burnRoutine = kStarting;  // a burn that ends inside Start clears it
  const engine::tasks::RoutineId id = engine::tasks::Routines::Start(
      *this, [self](engine::tasks::Routine r) { return Burn(std::move(r), self); });
  // Storing the id unconditionally would overwrite the 0 left by a burn that has already ended,
  // and later calls would return early as if it still ran.
  if (_burnRoutine == kStarting) _burnRoutine = id;
}

engine::tasks::Task<> BurnBar::Burn(engine::tasks::Routine r, engine::scene::Ref<BurnBar> self) {
  bool firstFrame = true;
  // A cooldown of 0 still waits one frame, because 0 passes the >= test before the frame time is
  // subtracted.
  while (self && self->_burnTimer >= 0 &&
         (firstFrame || self->GetGameObject().ActiveInHierarchy())) {
    self->_burnTimer -= self->GetWorld().GetTime().DeltaTime();
    firstFrame = false;
    co_await r.NextFrame();
  }
  while (self && self->sliderBurn && self->GetGameObject().ActiveInHierarchy() &&
         self->BurnSliderValue() > self->_targetValue) {
    const float before = self->BurnSliderValue();
    self->SetBurnSlider(before - self->burnSpeed * self->GetWorld().GetTime().DeltaTime());
    if (self->BurnSliderValue() >= before) break;  // held at the slider's end
    co_await r.NextFrame();
  }
  // The bar can be gone after a wait, so self is tested again before its members are touched.
  if (!self) co_return;
  self->SetBurnSlider(self->_targetValue);
  // Cleared before the event, so a listener that calls SetProgress can start a new burn.
  self->_burnRoutine = 0;
  self->BurnDone.Invoke();
}

void BurnBar::OnDisable() {
  if (_burnRoutine != 0) engine::tasks::Routines::Stop(*this, _burnRoutine);
  _burnRoutine = 0;
  SetBurnSlider(_targetValue);
}

void BurnBar::SetBurnSlider(float value) {
  if (missing_.Require(static_cast<bool>(sliderBurn), *this, "sliderBurn")) {
    sliderBurn->SetValue(value);
  }
}

float BurnBar::BurnSliderValue() const {
  return sliderBurn ? sliderBurn->Value() : 0.0f;
}

}  // namespace tarnwell::ui
