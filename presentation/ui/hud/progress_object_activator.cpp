/*
 * Shows at most one object from a list, picked by comparing progress with each entry's threshold.
 * SetProgress walks the list in order and plays the effects for each object whose state it
 * changes; the crack tweens come from Awake.
 */
#include "presentation/ui/hud/progress_object_activator.h"

#include "engine/fx/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/tween/tween_animation.h"
#include "presentation/audio/sound_helpers.h"

namespace tarnwell::ui {

void from_json(const nlohmann::json& j, ProgressObjectActivator::ProgressObjectData& d) {
  d.Progress = j.value("Progress", 0.0f);
  if (j.contains("ObjectToActivate")) j.at("ObjectToActivate").get_to(d.ObjectToActivate);
}

void ProgressObjectActivator::DeclareFields(engine::serial::Fields<ProgressObjectActivator>& f) {
  using P = ProgressObjectActivator;
  f.Add("_progressData", &P::_progressData)
      .Add("_changeVfx", &P::_changeVfx)
      .Add("_changeSfx", &P::_changeSfx)
      .Add("_invertDirection", &P::_invertDirection)
      .Add("_crackTweenAnimator", &P::_crackTweenAnimator);
}

void ProgressObjectActivator::Awake() {
  if (_crackTweenAnimator) {
    _crackTweens = _crackTweenAnimator->GetComponents<engine::tween::TweenAnimation>();
  }
}

void ProgressObjectActivator::SetProgress(float progress) {
  // Inverted, a progress of 0.2 is looked up as 0.8.
  const float q = _invertDirection ? 1.0f - progress : progress;
  bool found = false;
  for (const ProgressObjectData& entry : _progressData) {
    // The first threshold not below q wins, so entries need ascending order. With 0.3, 0.6 and
    // 1.0, q = 0.5 shows the second; the third also matches but is turned off. Above the largest
    // threshold nothing is shown.
    const bool hit = q <= entry.Progress;
    const bool wanted = hit && !found;
    // Unchanged objects are skipped, so repeated calls with the same progress replay no effects.
    if (entry.ObjectToActivate && entry.ObjectToActivate->ActiveSelf() != wanted) {
      entry.ObjectToActivate->SetActive(wanted);
      if (_changeVfx) {
        _changeVfx->Play(true);
        // A change at q = 1 is silent.
        if (q != 1.0f) sound::PostIfUsable(sound::FindSoundOf(*this), _changeSfx, *this, false);
      }
      PlayCrackAnimation();
    }
    found = found || hit;
  }
}

void ProgressObjectActivator::SetActive(bool active) {
  GetGameObject().SetActive(active);
}

void ProgressObjectActivator::PlayCrackAnimation() {
  for (const auto& tween : _crackTweens) {
    if (tween) tween->Restart();
  }
}

}  // namespace tarnwell::ui
