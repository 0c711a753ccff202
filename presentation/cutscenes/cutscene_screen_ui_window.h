#pragma once

#include <memory>

#include "engine/ui/event_system.h"
#include "presentation/ui/ui_references.h"
#include "presentation/ui/ui_window_base.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
namespace tarnwell::timeline {
class SkipTrackDispatcher;
}

namespace tarnwell::cutscenes {

// The window over a playing cutscene: while the timeline is inside a skip window it offers a
// skip, by a button or by holding the screen for a while (the filled image shows the hold time
// left). Hiding it skips the current skip window.
class CutsceneScreenUIWindow final : public ui_system::UIWindowBase,
                                     public engine::ui::PointerDownHandler,
                                     public engine::ui::PointerUpHandler {
 public:
  void Show(std::shared_ptr<ui_system::UIWindowParameters> windowParameters) override;
  void Hide() override;
  void Skip();

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

  // Skips this window made while a skip was possible.
  int SkipsMade() const { return skipsMade_; }

  static void DeclareFields(engine::serial::Fields<CutsceneScreenUIWindow>& fields);

 protected:
  void Update() override;

 private:
  float HoldFill();

  engine::scene::Ref<engine::scene::GameObject> _skipIndicator;
  engine::scene::Ref<engine::ui::Image> _skipProgressImage;
  float _holdSecondsToSkip = 0.0f;
  bool _holdToSkip = false;
  engine::scene::Ref<engine::ui::Button> _skipButton;
  timeline::SkipTrackDispatcher* _skipDispatcher = nullptr;
  float _skipProgress = 0.0f;
  bool _isSkipInProgress = false;
  int skipListener_ = 0;
  int skipsMade_ = 0;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::cutscenes
