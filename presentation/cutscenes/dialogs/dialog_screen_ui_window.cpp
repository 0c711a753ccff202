/*
 * Steps through a conversation one tap at a time. Show stores the parameters, slows the game and
 * either waits for the call to be answered or starts at once; taps and the phone button then all
 * lead to Continue. Continue reads its state from the indicators and the current bubble, and
 * closes, finishes the typing or calls ShowPhrase. Hide gives back the time scale and the gamepad,
 * so Show and Hide have to come in pairs.
 */
#include "presentation/cutscenes/dialogs/dialog_screen_ui_window.h"

#include <string>

#include "core/services/service_locator.h"
#include "core/utils/extensions/game_object_utils.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "gameplay/monster/player_service.h"
#include "presentation/cutscenes/dialogs/dialog_screen_element.h"
#include "presentation/input/virtual_game_pad.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "presentation/ui/windows/window_steps.h"

namespace tarnwell::dialogs::ui {

namespace {
using tarnwell::ui::windows::GamePlayUIWindow;
// At this scale one real second advances the game by 0.05 s.
constexpr float kDialogTimeScale = 0.05f;
}  // namespace

void DialogScreenUIWindow::DeclareFields(engine::serial::Fields<DialogScreenUIWindow>& f) {
  f.Add("_npcDialogElement", &DialogScreenUIWindow::_npcDialogElement)
      .Add("_playerDialogElement", &DialogScreenUIWindow::_playerDialogElement)
      .Add("_dialogsRoot", &DialogScreenUIWindow::_dialogsRoot)
      .Add("_phoneButton", &DialogScreenUIWindow::_phoneButton)
      .Add("_startIndicator", &DialogScreenUIWindow::_startIndicator)
      .Add("_contunueIndicator", &DialogScreenUIWindow::_contunueIndicator)
      .Add("_closeIndicator", &DialogScreenUIWindow::_closeIndicator);
}

void DialogScreenUIWindow::SetActive(const engine::scene::Ref<engine::scene::GameObject>& object,
                                     bool active) {
  if (object) object->SetActive(active);
}

void DialogScreenUIWindow::Show(
    std::shared_ptr<tarnwell::ui_system::UIWindowParameters> windowParameters) {
  UIWindowBase::Show(windowParameters);
  using core::ServiceLocator;
  tarnwell::ui_system::UIWindowsProvider* provider = nullptr;
  ServiceLocator::TryGet(provider);
  _windowsProvider = engine::scene::Ref<tarnwell::ui_system::UIWindowsProvider>(provider);
  ServiceLocator::TryGet(_world);
  ServiceLocator::TryGet(_virtualGamepad);
  ServiceLocator::TryGet(_playerService);
  _windowParameters = tarnwell::ui_system::ParametersAs<WindowParameters>(windowParameters);
  tarnwell::ui::windows::RequestTimeScale(_world, kDialogTimeScale);
  _nextPhraseIndex = 0;
  _currentDialogElement = {};
  if (_virtualGamepad) _virtualGamepad->SetIsActive(false);
  SetActive(_closeIndicator, false);
  // Nothing to read: the next tap closes.
  if (!_windowParameters || _windowParameters->DialogData.Phrases.empty()) {
    engine::scene::LogError("DialogScreenUIWindow on '" + GetGameObject().Name() + "': " +
                            (_windowParameters ? "the conversation has no phrase"
                                               : "the parameters are not its WindowParameters"));
    SetActive(_startIndicator, false);
    // An active close indicator is what makes the next Continue hide the window.
    ShowCloseIndicator();
    return;
  }
  if (_windowParameters->ShowCallPanel) {
    SetActive(_startIndicator, true);
    SetActive(_contunueIndicator, false);
    if (_phoneButton) {
      phoneListener_ = _phoneButton->onClick.AddListener([this] { HandlePhoneButtonClick(); });
    }
  } else {
    SetActive(_startIndicator, false);
    SetActive(_contunueIndicator, true);
    Continue();
  }
}

void DialogScreenUIWindow::HandlePhoneButtonClick() {
  // The button answers the call once; later presses no longer come through here.
  if (_phoneButton) _phoneButton->onClick.RemoveListener(phoneListener_);
  Continue();
}

void DialogScreenUIWindow::OnPointerClick(engine::ui::PointerEventData&) {
  Continue();
}

void DialogScreenUIWindow::Continue() {
  auto* provider = _windowsProvider.Get();
  if (provider) provider->HideWindowSafe<GamePlayUIWindow>();
  if (_startIndicator && _startIndicator->ActiveSelf()) {
    SetActive(_startIndicator, false);
    SetActive(_contunueIndicator, true);
  }
  // Tested before the typing: once the close indicator is on, a tap closes the window and shows no
  // further phrase.
  if (_closeIndicator && _closeIndicator->ActiveSelf()) {
    Hide();
    if (provider) provider->ShowWindowSafe<GamePlayUIWindow>(false, {});
    return;
  }
  // This tap is used up by completing the text; the next one adds a bubble.
  if (_currentDialogElement && _currentDialogElement->IsTyping()) {
    _currentDialogElement->FinishTyping();
    return;
  }
  ShowPhrase();
}

void DialogScreenUIWindow::ShowPhrase() {
  // The conditional yields a copy of the conversation, and the reference keeps that temporary
  // alive to the end of the method, so `phrase` below stays valid even if the parameters are
  // replaced.
  const auto& dialog = _windowParameters ? _windowParameters->DialogData : dialogs::DialogData{};
  const auto count = static_cast<int>(dialog.Phrases.size());
  if (_nextPhraseIndex >= count) {
    ShowCloseIndicator();
    return;
  }
  // The index moves on before the bubble is made, so a failed copy skips its phrase instead of
  // repeating it on each tap.
  const DialogPhraseData& phrase = dialog.Phrases[static_cast<std::size_t>(_nextPhraseIndex++)];
  // Only id 0 takes the player's bubble; every other id, a negative one included, takes the other.
  const auto& element = phrase.SpeakerId == 0 ? _playerDialogElement : _npcDialogElement;
  _currentDialogElement = utils::GameObjectUtils::Instantiate(element, _dialogsRoot.Get(), false);
  if (!_currentDialogElement) return;
  // The templates wait inactive inside the window.
  _currentDialogElement->GetGameObject().SetActive(true);
  const bool known =
      phrase.SpeakerId >= 0 && phrase.SpeakerId < static_cast<int>(dialog.Speakers.size());
  // With two speakers the ids 0 and 1 are known; 2 or -1 is logged, and the phrase is still typed,
  // under an empty name.
  if (!known) {
    engine::scene::LogError("DialogScreenUIWindow: speaker id " + std::to_string(phrase.SpeakerId) +
                            " is not among the conversation's " +
                            std::to_string(dialog.Speakers.size()) + " speakers");
  }
  _currentDialogElement->SetCharacterName(
      known ? dialog.Speakers[static_cast<std::size_t>(phrase.SpeakerId)] : std::string());
  std::function<void()> onComplete;
  // The index is already past this phrase: with 3 phrases it is 3 only while showing the last,
  // whose typing then brings up the close indicator.
  if (_nextPhraseIndex >= count) {
    // A handle instead of `this`, since the typing may end after the window is destroyed.
    engine::scene::Ref<DialogScreenUIWindow> self(this);
    onComplete = [self] {
      if (auto* window = self.Get()) window->ShowCloseIndicator();
    };
  }
  _currentDialogElement->Type(phrase.Text, std::move(onComplete));
}

void DialogScreenUIWindow::ShowCloseIndicator() {
  SetActive(_contunueIndicator, false);
  SetActive(_closeIndicator, true);
}

void DialogScreenUIWindow::Hide() {
  UIWindowBase::Hide();
  // Without a player service the game goes back to a scale of 1.
  tarnwell::ui::windows::RequestTimeScale(_world,
                                          _playerService ? _playerService->baseTimeScale : 1.0f);
  if (_virtualGamepad) _virtualGamepad->SetIsActive(true);
  if (_phoneButton) _phoneButton->onClick.RemoveAllListeners();
}

}  // namespace tarnwell::dialogs::ui
