/*
 * Runs one cutscene from template to removal. Both ways to play share Prepare, which shows the
 * cutscene window and copies the template, and Finished, which removes the copy when its timeline
 * has ended. `_playingCutscene` decides the outcome: the tracked copy goes through Stop and brings
 * back the gameplay window, a replaced one is just destroyed.
 */
#include "presentation/cutscenes/cutscene_player.h"

#include <exception>
#include <stdexcept>

#include "core/utils/extensions/game_object_utils.h"
#include "engine/scene/game_object.h"
#include "presentation/cutscenes/cutscene.h"
#include "presentation/cutscenes/cutscene_screen_ui_window.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_play_ui_window.h"

namespace tarnwell::cutscenes {

namespace {
bool Same(const engine::scene::Ref<Cutscene>& a, const engine::scene::Ref<Cutscene>& b) {
  return a.Handle() == b.Handle();
}
}  // namespace

void CutscenePlayer::Initialize() {
  ui_system::UIWindowsProvider* provider = nullptr;
  core::ServiceLocator::TryGet(provider);
  _windowsProvider = engine::scene::Ref<ui_system::UIWindowsProvider>(provider);
}

bool CutscenePlayer::IsPlaying() const {
  return static_cast<bool>(_playingCutscene);
}

ui_system::UIWindowsProvider* CutscenePlayer::Provider() {
  return _windowsProvider.Get();
}

engine::scene::Ref<Cutscene> CutscenePlayer::Prepare(
    const engine::scene::Ref<Cutscene>& cutscenePrefab) {
  if (auto* provider = Provider()) provider->ShowWindowSafe<CutsceneScreenUIWindow>(true, {});
  // Counted before the copy is made, so a failed copy counts too.
  ++played_;
  return utils::GameObjectUtils::Instantiate(cutscenePrefab, nullptr, false);
}

engine::scene::Ref<Cutscene> CutscenePlayer::Play(
    const engine::scene::Ref<Cutscene>& cutscenePrefab, std::function<void()> onComplete) {
  if (!cutscenePrefab) return {};
  const auto instance = Prepare(cutscenePrefab);
  // Assigned before the check: when the copy failed, Stop finds nothing to remove and just shows
  // the gameplay window again.
  _playingCutscene = instance;
  if (!instance) {
    Stop();
    return {};
  }
  std::weak_ptr<int> alive = life_;
  instance->Play([this, alive, instance, onComplete = std::move(onComplete)] {
    // `this` may be gone by now, which `life_` tells; `onComplete` runs either way, and after
    // Finished, so it finds this copy no longer tracked.
    if (!alive.expired()) Finished(instance);
    if (onComplete) onComplete();
  });
  // Read from the field, not from `instance`: if playback already ended inside the call, Stop has
  // cleared it and the caller gets none.
  return _playingCutscene;
}

engine::tasks::Task<> CutscenePlayer::PlayAsync(engine::scene::Ref<Cutscene> cutscenePrefab) {
  std::weak_ptr<int> alive = life_;
  engine::scene::Ref<Cutscene> instance;
  std::exception_ptr error;
  try {
    instance = Prepare(cutscenePrefab);
    if (!instance) throw std::invalid_argument("CutscenePlayer: no cutscene template to play");
    _playingCutscene = instance;
    auto play = instance->PlayAsync();
    co_await play;
  } catch (const engine::tasks::OperationCanceled&) {
    throw;  // the game is shutting down: nothing to stop
  } catch (...) {
    // Kept until the copy is removed and the window restored, then rethrown to the caller.
    error = std::current_exception();
  }
  if (!alive.expired()) Finished(instance);
  if (error) std::rethrow_exception(error);
}

void CutscenePlayer::Finished(const engine::scene::Ref<Cutscene>& instance) {
  if (Same(instance, _playingCutscene)) {
    Stop();
    return;
  }
  // Replaced by a later cutscene: that one and the windows are left alone.
  if (Cutscene* gone = instance.Get()) {
    gone->Skip();
    engine::scene::Object::Destroy(
        engine::scene::Ref<engine::scene::Object>(&gone->GetGameObject()));
  }
}

void CutscenePlayer::Stop() {
  if (Cutscene* playing = _playingCutscene.Get()) {
    playing->Skip();
    engine::scene::Object::Destroy(
        engine::scene::Ref<engine::scene::Object>(&playing->GetGameObject()));
  }
  _playingCutscene = {};
  if (auto* provider = Provider()) {
    provider->ShowWindowSafe<ui::windows::GamePlayUIWindow>(true, {});
  }
}

void CutscenePlayer::Skip() {
  if (Cutscene* playing = _playingCutscene.Get()) playing->Skip();
}

}  // namespace tarnwell::cutscenes
