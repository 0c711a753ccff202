/*
 * Fills one bubble: the name goes straight to its text, the phrase through the typewriter effect,
 * and either part may be unset.
 */
#include "presentation/cutscenes/dialogs/dialog_screen_element.h"

#include "engine/serial/fields.h"
#include "engine/ui/text.h"
#include "presentation/ui/elements/text_type_writer_effect.h"

namespace tarnwell::dialogs::ui {

void DialogScreenElement::DeclareFields(engine::serial::Fields<DialogScreenElement>& f) {
  f.Add("_characterName", &DialogScreenElement::_characterName)
      .Add("_dialogTyper", &DialogScreenElement::_dialogTyper);
}

void DialogScreenElement::SetCharacterName(const std::string& name) {
  if (_characterName) _characterName->SetText(name);
}

bool DialogScreenElement::IsTyping() const {
  return _dialogTyper && _dialogTyper->IsTyping();
}

void DialogScreenElement::Type(const std::string& text, std::function<void()> onComplete) {
  if (_dialogTyper) {
    _dialogTyper->Play(text, std::move(onComplete));
  } else if (onComplete) {
    // Without a typewriter nothing is typed, but the callback still runs, so a caller waiting for
    // the last phrase can go on.
    onComplete();
  }
}

void DialogScreenElement::FinishTyping() {
  if (_dialogTyper) _dialogTyper->Complete();
}

}  // namespace tarnwell::dialogs::ui
