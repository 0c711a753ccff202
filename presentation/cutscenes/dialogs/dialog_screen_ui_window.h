#pragma once

#include <memory>

#include "engine/ui/event_system.h"
#include "presentation/cutscenes/dialogs/dialog_data.h"
#include "presentation/ui/ui_window_base.h"

namespace engine::ecs {
class EcsWorld;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Button;
}
namespace tarnwell::input {
class VirtualGamePad;
}
namespace tarnwell::player {
class PlayerService;
}
namespace tarnwell::ui_system {
class UIWindowsProvider;
}

namespace tarnwell::dialogs::ui {

class DialogScreenElement;

// A phone-style conversation over the running game: each tap finishes the phrase being typed or
// adds the next one as a bubble; after the last, a tap closes it. While it is open the game's
// time is slowed almost to a stop and the on-screen gamepad is off. It can open with an incoming
// call that the phone button (or any tap) answers.
class DialogScreenUIWindow final : public tarnwell::ui_system::UIWindowBase,
                                   public engine::ui::PointerClickHandler {
 public:
  class WindowParameters : public tarnwell::ui_system::UIWindowParameters {
   public:
    explicit WindowParameters(dialogs::DialogData dialogData) : DialogData(std::move(dialogData)) {}
    bool ShowCallPanel = false;
    dialogs::DialogData DialogData;
  };

  void Show(std::shared_ptr<tarnwell::ui_system::UIWindowParameters> windowParameters) override;
  void Hide() override;
  // The one step of the conversation.
  void Continue();
  void HandlePhoneButtonClick();

  void OnPointerClick(engine::ui::PointerEventData& e) override;

  static void DeclareFields(engine::serial::Fields<DialogScreenUIWindow>& fields);

 private:
  void ShowPhrase();
  void ShowCloseIndicator();
  static void SetActive(const engine::scene::Ref<engine::scene::GameObject>& object, bool active);

  engine::scene::Ref<DialogScreenElement> _npcDialogElement;
  engine::scene::Ref<DialogScreenElement> _playerDialogElement;
  engine::scene::Ref<engine::scene::Transform> _dialogsRoot;
  engine::scene::Ref<engine::ui::Button> _phoneButton;
  engine::scene::Ref<engine::scene::GameObject> _startIndicator;
  engine::scene::Ref<engine::scene::GameObject> _contunueIndicator;
  engine::scene::Ref<engine::scene::GameObject> _closeIndicator;

  std::shared_ptr<WindowParameters> _windowParameters;
  engine::scene::Ref<DialogScreenElement> _currentDialogElement;
  int _nextPhraseIndex = 0;
  engine::scene::Ref<tarnwell::ui_system::UIWindowsProvider> _windowsProvider;
  engine::ecs::EcsWorld* _world = nullptr;
  player::PlayerService* _playerService = nullptr;
  input::VirtualGamePad* _virtualGamepad = nullptr;
  int phoneListener_ = 0;
};

}  // namespace tarnwell::dialogs::ui
