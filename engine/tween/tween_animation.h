#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::tween {

enum class TweenAnimationType : int { AnchorPos = 0, Scale = 1, Fade = 2, Color = 3, Size = 4 };

// A tween set up in the editor on the object's own rectangle, transform, group or graphic:
// from `from` to `to` (as many components as the property has), played when enabled if
// `autoPlay`, restarted by code or events ("Restart", "Play", "Pause").
class TweenAnimation final : public scene::Behaviour, public ui::MethodTarget {
 public:
  void Restart();
  void Play();
  void Pause();
  // Plays towards `to` (building the tween from `from` when there is none yet).
  void PlayForward();
  // Plays back towards `from`; nothing when the tween was never built.
  void PlayBackwards();
  bool IsPlaying() const { return tween_.IsPlaying(); }
  bool InvokeMethod(std::string_view method, const std::string& argument) override;

  static void DeclareFields(serial::Fields<TweenAnimation>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Build();
  void ApplyFrom();

  TweenAnimationType animationType_ = TweenAnimationType::Scale;
  glm::vec4 from_{1.0f};
  glm::vec4 to_{1.0f};
  float duration_ = 1.0f;
  float delay_ = 0.0f;
  std::string ease_ = "OutQuad";
  int loops_ = 1;
  int loopType_ = 0;
  bool autoPlay_ = true;
  bool useUnscaledTime_ = false;
  Tween tween_;
};

}  // namespace engine::tween
