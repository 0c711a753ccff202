/*
 * Declares a conversation bubble that hands typing over to a typewriter effect and lets its owner
 * ask whether it is still running or cut it short.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Text;
}
namespace tarnwell::ui {
class TextTypeWriterEffect;
}

namespace tarnwell::dialogs::ui {

// One bubble of a conversation: the speaker's name and the phrase typed out.
class DialogScreenElement final : public engine::scene::Behaviour {
 public:
  void SetCharacterName(const std::string& name);
  bool IsTyping() const;
  // `onComplete` may be empty; without a typewriter it runs inside this call.
  void Type(const std::string& text, std::function<void()> onComplete);
  void FinishTyping();

  static void DeclareFields(engine::serial::Fields<DialogScreenElement>& fields);

 private:
  engine::scene::Ref<engine::ui::Text> _characterName;
  engine::scene::Ref<tarnwell::ui::TextTypeWriterEffect> _dialogTyper;
};

}  // namespace tarnwell::dialogs::ui
