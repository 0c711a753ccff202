/*
 * Plays one tween described by serialized fields on the component's own object. Restart, Play and
 * PlayForward build it on demand through ApplyFrom and Build; while the handle stays active they
 * act on that same tween, so edited fields take effect only after a rebuild. Disabling kills it,
 * and enabling with autoPlay_ starts from from_ again.
 */
#include "engine/tween/tween_animation.h"

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

void TweenAnimation::DeclareFields(serial::Fields<TweenAnimation>& f) {
  f.Add("animationType", &TweenAnimation::animationType_)
      .Add("from", &TweenAnimation::from_)
      .Add("to", &TweenAnimation::to_)
      .Add("duration", &TweenAnimation::duration_)
      .Add("delay", &TweenAnimation::delay_)
      .Add("ease", &TweenAnimation::ease_)
      .Add("loops", &TweenAnimation::loops_)
      .Add("loopType", &TweenAnimation::loopType_)
      .Add("autoPlay", &TweenAnimation::autoPlay_)
      .Add("useUnscaledTime", &TweenAnimation::useUnscaledTime_);
}

// A missing component is skipped silently here; Build reports it, as it then gets no tween.
void TweenAnimation::ApplyFrom() {
  scene::GameObject& go = GetGameObject();
  switch (animationType_) {
    case TweenAnimationType::AnchorPos:
      if (auto r = go.GetComponent<ui::RectTransform>()) r->SetAnchoredPosition(glm::vec2(from_));
      break;
    case TweenAnimationType::Size:
      if (auto r = go.GetComponent<ui::RectTransform>()) r->SetSizeDelta(glm::vec2(from_));
      break;
    case TweenAnimationType::Scale:
      GetTransform().SetLocalScale(glm::vec3(from_));
      break;
    case TweenAnimationType::Fade:
      if (auto g = go.GetComponent<ui::CanvasGroup>()) g->SetAlpha(from_.x);
      break;
    case TweenAnimationType::Color:
      if (auto g = go.GetComponent<ui::Graphic>()) g->SetColor(render::Color(from_));
      break;
  }
}

void TweenAnimation::Build() {
  // Killing first makes the handle inactive, so the check after the switch detects a case that
  // assigned nothing.
  tween_.Kill();
  scene::GameObject& go = GetGameObject();
  switch (animationType_) {
    case TweenAnimationType::AnchorPos:
      if (auto r = go.GetComponent<ui::RectTransform>())
        tween_ = TweenAnchorPos(*r, glm::vec2(to_), duration_);
      break;
    case TweenAnimationType::Size:
      if (auto r = go.GetComponent<ui::RectTransform>())
        tween_ = TweenSize(*r, glm::vec2(to_), duration_);
      break;
    case TweenAnimationType::Scale:
      tween_ = TweenScale(GetTransform(), glm::vec3(to_), duration_);
      break;
    case TweenAnimationType::Fade:
      if (auto g = go.GetComponent<ui::CanvasGroup>()) tween_ = TweenAlpha(*g, to_.x, duration_);
      break;
    case TweenAnimationType::Color:
      if (auto g = go.GetComponent<ui::Graphic>())
        tween_ = TweenColor(*g, render::Color(to_), duration_);
      break;
  }
  if (!tween_.IsActive()) {
    scene::LogError("TweenAnimation on '" + go.Path() + "' has nothing to animate");
    return;
  }
  Ease ease = kDefaultEase;
  // An unknown ease name is logged and the default stays in use, so the tween still plays.
  try {
    ease = EaseFromName(ease_.c_str());
  } catch (const std::exception& e) {
    scene::LogError("TweenAnimation on '" + go.Path() + "': " + e.what());
  }
  // Without auto-kill a finished tween keeps its state and can be restarted or played backwards. A
  // loopType_ other than 1 means Restart.
  tween_.SetDelay(delay_)
      .SetEase(ease)
      .SetLoops(loops_, loopType_ == 1 ? LoopType::Yoyo : LoopType::Restart)
      .SetUpdate(useUnscaledTime_)
      .SetAutoKill(false);
}

void TweenAnimation::Restart() {
  if (!tween_.IsActive()) {
    // Must run before Build: from_ is not handed to the tween, so the property itself has to hold
    // it. It also shows during the delay.
    ApplyFrom();
    Build();
    return;
  }
  tween_.Restart();
}

void TweenAnimation::Play() {
  if (!tween_.IsActive()) {
    Restart();
    return;
  }
  tween_.Play();
}

void TweenAnimation::Pause() {
  tween_.Pause();
}

void TweenAnimation::PlayForward() {
  if (!tween_.IsActive()) {
    Restart();
    return;
  }
  tween_.PlayForward();
}

void TweenAnimation::PlayBackwards() {
  tween_.PlayBackwards();
}

// The argument is ignored; a name other than these three returns false.
bool TweenAnimation::InvokeMethod(std::string_view method, const std::string&) {
  if (method == "Restart")
    Restart();
  else if (method == "Play")
    Play();
  else if (method == "Pause")
    Pause();
  else
    return false;
  return true;
}

void TweenAnimation::OnEnable() {
  if (autoPlay_) Restart();
}

// The next Restart, Play or PlayForward finds no active tween and builds a new one.
void TweenAnimation::OnDisable() {
  tween_.Kill();
}

}  // namespace engine::tween
