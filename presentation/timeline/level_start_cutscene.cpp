/*
 * Starts a level's opening cutscene once per run. Update waits for the gameplay window, then calls
 * Play, which checks the run's record, finds the cutscene player, loads the template and starts a
 * copy. When the copy ends, the player calls back to show the start panel.
 */
#include "presentation/timeline/level_start_cutscene.h"

#include <memory>

#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/timeline/timeline_player.h"
#include "presentation/cutscenes/cutscene.h"
#include "presentation/cutscenes/cutscene_player.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_play_ui_window.h"

namespace tarnwell::timeline {

namespace {
using ui::windows::GamePlayUIWindow;

PlayedCutscenes& RunRecord() {
  PlayedCutscenes* record = nullptr;
  if (core::ServiceLocator::TryGet(record)) return *record;
  auto made = std::make_shared<PlayedCutscenes>();
  core::ServiceLocator::Reg(made);
  // The registry shares ownership of the record, which keeps this reference valid after the local
  // pointer goes.
  return *made;
}

// After the cutscene the attempt starts from the start panel, as after the boot.
void ShowStartPanel() {
  // The callback may run when there is no window provider, and then nothing is shown.
  if (auto* provider = ui_system::UIWindowsProvider::Instance()) {
    provider->ShowWindowSafe<GamePlayUIWindow>(
        true, std::make_shared<GamePlayUIWindow::WindowParameters>(true));
  }
}
}  // namespace

engine::scene::Ref<engine::timeline::TimelinePlayer> LevelStartCutscene::Player() const {
  auto* cutscene = cutscene_.Get();
  return cutscene ? cutscene->Director() : engine::scene::Ref<engine::timeline::TimelinePlayer>();
}

bool LevelStartCutscene::Play() {
  // The path is marked before the player and template are looked up, so a start that fails below
  // also counts as played for the rest of the run.
  if (cutscene_ || !RunRecord().MarkPlayed(_cutscene)) return false;
  cutscenes::CutscenePlayer* player = nullptr;
  if (!core::ServiceLocator::TryGet(player)) {
    engine::scene::LogError("CutscenePlayer is not registered; " + _cutscene + " does not play");
    return false;
  }
  auto prefab = GetWorld().GetResources().Load<cutscenes::Cutscene>(_cutscene);
  if (!prefab) {
    engine::scene::LogError("Resource " + _cutscene + " is not a cutscene template");
    return false;
  }
  cutscene_ = player->Play(prefab, ShowStartPanel);
  return static_cast<bool>(cutscene_);
}

// Not before the boot's gameplay window shows: showing it hides every other window, and hiding
// the cutscene's window would skip the cutscene.
void LevelStartCutscene::Update() {
  if (waited_) return;
  engine::scene::Ref<GamePlayUIWindow> window;
  auto* provider = ui_system::UIWindowsProvider::Instance();
  if (!provider || !provider->TryGetShowingWindow(window)) return;
  // Set before Play and whatever it returns, so Update makes one attempt per component instead of
  // trying again each frame.
  waited_ = true;
  Play();
}

void LevelStartCutscene::DeclareFields(engine::serial::Fields<LevelStartCutscene>& f) {
  f.Add("_cutscene", &LevelStartCutscene::_cutscene);
}

}  // namespace tarnwell::timeline
