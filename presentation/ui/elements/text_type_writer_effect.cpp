/*
 * Reveals a text one character at a time by raising its visible character limit. Play resets the
 * state and starts the typing sound, Update feeds time to Advance, and Complete stops the sound,
 * shows everything and calls back.
 */
#include "presentation/ui/elements/text_type_writer_effect.h"

#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/text.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::ui {

void TextTypeWriterEffect::DeclareFields(engine::serial::Fields<TextTypeWriterEffect>& f) {
  f.Add("_text", &TextTypeWriterEffect::text_)
      .Add("_delayBeforeStart", &TextTypeWriterEffect::delayBeforeStart_)
      .Add("_delay", &TextTypeWriterEffect::delay_);
}

void TextTypeWriterEffect::Play(const std::string& text, std::function<void()> onComplete) {
  engine::ui::Text* t = text_.Get();
  // Without a text component nothing starts, and onComplete is neither stored nor called.
  if (!t) return;
  t->SetText(text);
  callback_ = std::move(onComplete);
  sound::SoundOf(*this).PostEvent(sound::SoundIds::EVENTS::UI_TYPE_LOOP_START, GetGameObject());
  t->SetMaxVisibleCharacters(0);
  isTyping_ = true;
  phase_ = Phase::Waiting;
  timer_ = 0.0f;
  // With no start delay, the first character appears at once and not a frame later.
  Advance(0.0f);
}

void TextTypeWriterEffect::Advance(float seconds) {
  timer_ += seconds;
  engine::ui::Text* t = text_.Get();
  if (!t) return;
  if (phase_ == Phase::Waiting) {
    if (delayBeforeStart_ > 0.0f && timer_ < delayBeforeStart_) return;
    // A delay of zero or less shows the whole text at once; the loop below would otherwise never
    // use up its time.
    if (delay_ <= 0.0f) {
      Complete();
      return;
    }
    count_ = t->CharacterCount();
    index_ = 1;
    timer_ = 0.0f;
    phase_ = Phase::Typing;
    if (index_ >= count_) {
      Complete();
      return;
    }
    t->SetMaxVisibleCharacters(index_);
    return;
  }
  // Catches up after long frames: with a delay of 0.05, a 0.12 s frame reveals two characters and
  // carries 0.02 s over.
  while (phase_ == Phase::Typing && timer_ >= delay_) {
    timer_ -= delay_;
    if (++index_ >= count_) {
      Complete();
      return;
    }
    t->SetMaxVisibleCharacters(index_);
  }
}

void TextTypeWriterEffect::Update() {
  // Unscaled time keeps the typing going while game time is paused.
  if (phase_ != Phase::Idle) Advance(GetWorld().GetTime().UnscaledDeltaTime());
}

void TextTypeWriterEffect::Complete() {
  isTyping_ = false;
  if (auto* engine = sound::FindSoundOf(*this)) {
    engine->PostEvent(sound::SoundIds::EVENTS::UI_TYPE_LOOP_STOP, GetGameObject());
  }
  phase_ = Phase::Idle;
  if (auto* t = text_.Get()) t->SetMaxVisibleCharacters(MaxVisibleCharacters);
  // Moved out and cleared before the call, so a callback that starts another Play does not lose
  // its new callback.
  auto callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback();
}

}  // namespace tarnwell::ui
