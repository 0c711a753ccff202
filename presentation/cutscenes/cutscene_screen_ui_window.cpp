/*
 * Turns a button click or a long press into a skip of the timeline's current skip window. Each
 * frame Update asks the dispatcher whether a skip is possible, shows or hides the controls to
 * match and, in hold mode, adds up the time the screen is held. Click, hold and Hide end in the
 * same Skip, which needs the dispatcher that Show looks up.
 */
#include "presentation/cutscenes/cutscene_screen_ui_window.h"

#include "core/services/service_locator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "presentation/timeline/skip_track_dispatcher.h"

namespace tarnwell::cutscenes {

void CutsceneScreenUIWindow::DeclareFields(engine::serial::Fields<CutsceneScreenUIWindow>& f) {
  f.Add("_skipIndicator", &CutsceneScreenUIWindow::_skipIndicator)
      .Add("_skipProgressImage", &CutsceneScreenUIWindow::_skipProgressImage)
      .Add("_holdSecondsToSkip", &CutsceneScreenUIWindow::_holdSecondsToSkip)
      .Add("_holdToSkip", &CutsceneScreenUIWindow::_holdToSkip)
      .Add("_skipButton", &CutsceneScreenUIWindow::_skipButton);
}

void CutsceneScreenUIWindow::Show(std::shared_ptr<ui_system::UIWindowParameters> parameters) {
  UIWindowBase::Show(std::move(parameters));
  _skipDispatcher = missing_.Service<timeline::SkipTrackDispatcher>(*this, "SkipTrackDispatcher");
  // The zero check keeps a second Show without a Hide between from adding the listener twice.
  if (!_holdToSkip && _skipButton && skipListener_ == 0) {
    skipListener_ = _skipButton->onClick.AddListener([this] { Skip(); });
  }
}

void CutsceneScreenUIWindow::Hide() {
  UIWindowBase::Hide();
  Skip();
  if (_skipButton && skipListener_ != 0) _skipButton->onClick.RemoveListener(skipListener_);
  skipListener_ = 0;
}

void CutsceneScreenUIWindow::Skip() {
  if (!_skipDispatcher) return;
  // Asked before the skip, which may change the answer.
  if (_skipDispatcher->CanSkip()) ++skipsMade_;
  _skipDispatcher->Skip();
}

void CutsceneScreenUIWindow::OnPointerDown(engine::ui::PointerEventData&) {
  _isSkipInProgress = true;
}

void CutsceneScreenUIWindow::OnPointerUp(engine::ui::PointerEventData&) {
  _isSkipInProgress = false;
}

// Share of the hold still left: 0.5 s held of 2 s gives 0.75.
float CutsceneScreenUIWindow::HoldFill() {
  if (_holdSecondsToSkip > 0.0f) return 1.0f - _skipProgress / _holdSecondsToSkip;
  missing_.ReportOnce(*this, "_holdSecondsToSkip",
                      "_holdSecondsToSkip is not above 0; a hold skips at once");
  return _skipProgress > 0.0f ? 0.0f : 1.0f;
}

void CutsceneScreenUIWindow::Update() {
  HandleBackButtonClick();
  const bool canSkip = _skipDispatcher && _skipDispatcher->CanSkip();
  if (_skipButton) _skipButton->GetGameObject().SetActive(canSkip);
  if (!_holdToSkip) return;
  if (_skipIndicator) _skipIndicator->SetActive(canSkip);
  if (_isSkipInProgress && canSkip) {
    _skipProgress += GetWorld().GetTime().DeltaTime();
  } else {
    _skipProgress = 0.0f;
  }
  const float fill = HoldFill();
  if (_skipProgressImage) _skipProgressImage->SetFillAmount(fill);
  // The first test matters for a negative hold time: with -1, a progress of 0 would otherwise skip
  // on every frame without a touch.
  if (_skipProgress > 0.0f && _skipProgress > _holdSecondsToSkip) {
    Skip();
    // The finger is lifted and put down again for the next skip.
    _isSkipInProgress = false;
  }
}

}  // namespace tarnwell::cutscenes
