#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine::ui {
class Text;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::ui {

// Reveals a text character by character on real time (the game's time scale does not slow it).
class TextTypeWriterEffect final : public engine::scene::Behaviour {
 public:
  static constexpr int MaxVisibleCharacters = 99999;

  // Sets the text and starts typing it; `onComplete` runs when it is all shown.
  void Play(const std::string& text, std::function<void()> onComplete);
  // Shows everything at once and runs the stored callback.
  void Complete();
  bool IsTyping() const { return isTyping_; }

  static void DeclareFields(engine::serial::Fields<TextTypeWriterEffect>& fields);

 protected:
  void Update() override;

 private:
  enum class Phase { Idle, Waiting, Typing };
  void Advance(float seconds);

  engine::scene::Ref<engine::ui::Text> text_;
  float delayBeforeStart_ = 1.0f;
  float delay_ = 0.01f;
  std::function<void()> callback_;
  bool isTyping_ = false;
  Phase phase_ = Phase::Idle;
  float timer_ = 0.0f;
  int index_ = 0;
  int count_ = 0;
};

}  // namespace tarnwell::ui
