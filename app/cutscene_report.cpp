/*
 * Polls the world in the render phase and keeps enough state to tell later how the level's opening
 * cutscene and the cutscene player went. The opening's start, end and skip are inferred by
 * comparing this frame with the last, so the report has to exist while the cutscene runs; made
 * afterwards, it would say there was none. Watching fills the fields, and the two line methods
 * turn them into text at whatever moment they are called, mid-cutscene included.
 */
#include "app/cutscene_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/services/service_locator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/timeline/timeline_player.h"
#include "gameplay/world/level_light_settings_config.h"
#include "gameplay/world/light_settings_controller.h"
#include "presentation/cutscenes/cutscene_player.h"
#include "presentation/cutscenes/cutscene_screen_ui_window.h"
#include "presentation/timeline/level_start_cutscene.h"
#include "presentation/timeline/skip_track_dispatcher.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/widgets/start_game_panel.h"
#include "presentation/ui/windows/game_play_ui_window.h"

namespace tarnwell::app {

namespace {

constexpr const char* kLevelLighting = "Configs/Levels/CityLightSettings";
// More than a frame's step of timeline time at once: a skip.
constexpr double kJump = 0.5;

// A missing provider and a window that is not showing both read as "hidden". With the window up,
// the start panel wins if it exists and is active; otherwise the answer is the gameplay panel.
std::string GameplayWindowState() {
  auto* provider = ui_system::UIWindowsProvider::Instance();
  engine::scene::Ref<ui::windows::GamePlayUIWindow> window;
  if (!provider || !provider->TryGetShowingWindow(window)) return "hidden";
  auto panel = window->GetGameObject().GetComponentInChildren<ui::StartGamePanel>(true);
  return panel && panel->IsActive() ? "start panel" : "gameplay panel";
}

bool SameLighting(const engine::render::RenderSettings& a,
                  const engine::render::RenderSettings& b) {
  // Exact comparison, with no tolerance for the intensity: it suits values written from the same
  // config, where an untouched setting comes back identical.
  return a.ambientMode == b.ambientMode && a.ambientIntensity == b.ambientIntensity &&
         a.ambientSkyColor == b.ambientSkyColor && a.ambientEquatorColor == b.ambientEquatorColor &&
         a.ambientGroundColor == b.ambientGroundColor &&
         a.subtractiveShadowColor == b.subtractiveShadowColor && a.fog == b.fog;
}

// Whether the render settings hold what applying the level's own lighting writes.
bool LevelLightingOn(engine::scene::World& world) {
  // A config that fails to load gives false, which the summary prints as "other" lighting.
  auto config = world.GetResources().Load<lighting::LevelLightSettingsConfig>(kLevelLighting);
  if (!config) return false;
  // This has to be a copy and not a reference: the next call overwrites the active settings, and
  // the copy is both the left side of the comparison and what is put back.
  const engine::render::RenderSettings now = engine::render::RenderSettings::Active();
  lighting::LightSettingsController::Apply(config.Get());
  const bool same = SameLighting(now, engine::render::RenderSettings::Active());
  // Restores what was active before the trial, whether or not it matched, so that asking the
  // question leaves the render settings as they were.
  engine::render::RenderSettings::Active() = now;
  return same;
}

}  // namespace

// The callback captures this, so the object must stay at one address; the deleted copy operations
// keep it there.
CutsceneReport::CutsceneReport(engine::scene::World& world) : world_(world) {
  // After the frame's timelines have stepped.
  watch_ = world.Loop().Add(engine::scene::Phase::Render, "cutscene report", [this] { Watch(); });
}

void CutsceneReport::Watch() {
  WatchPlayer();
  WatchIntro();
}

void CutsceneReport::WatchPlayer() {
  // Counts are stored per window and overwritten with the window's latest total, so polling does
  // not add the same skip twice. An entry stays after its window is no longer found: a window last
  // seen with 2 skips and a later one with 1 give 3 in the player line.
  for (const auto& window : world_.FindObjectsOfType<cutscenes::CutsceneScreenUIWindow>(true)) {
    auto seen = std::find_if(windows_.begin(), windows_.end(),
                             [&](const auto& entry) { return entry.first == window; });
    if (seen == windows_.end()) seen = windows_.insert(windows_.end(), {window, 0});
    seen->second = window->SkipsMade();
  }
  cutscenes::CutscenePlayer* player = nullptr;
  const bool playing = core::ServiceLocator::TryGet(player) && player->IsPlaying();
  // Acts on the change from playing to not playing, so the gameplay window is sampled in the first
  // polled frame after a cutscene ends. A later cutscene overwrites the answer.
  if (wasPlaying_ && !playing) afterLast_ = GameplayWindowState();
  wasPlaying_ = playing;
}

void CutsceneReport::WatchIntro() {
  // Once an end frame is set the record is frozen, so a second level-start cutscene does not
  // disturb it.
  if (Ended()) return;
  auto start = world_.FindObjectOfType<timeline::LevelStartCutscene>();
  auto player = start ? start->Player() : engine::scene::Ref<engine::timeline::TimelinePlayer>();
  // No timeline player means one of two things: with no start frame yet the cutscene is still
  // awaited, and with one it has just finished.
  if (!player) {
    if (startedAt_ < 0) return;
    endedAt_ = world_.GetTime().FrameCount();
    auto brain = world_.FindObjectOfType<engine::camera::CameraBrain>();
    auto live =
        brain ? brain->ActiveVirtualCamera() : engine::scene::Ref<engine::camera::VirtualCamera>();
    // The intro camera counts as live when the root object above the active virtual camera bears
    // the cutscene's name. It is read here, at the end, because a later camera change would hide
    // whether the intro let go.
    introCameraLive_ =
        live && live->GetGameObject().GetTransform().Root().GetGameObject().Name() == name_;
    return;
  }
  if (startedAt_ < 0) {
    startedAt_ = world_.GetTime().FrameCount();
    // Keeps the last part of the path, so "Cutscenes/CityIntro" is reported as "CityIntro".
    name_ = std::filesystem::path(start->_cutscene).filename().string();
  }
  const double was = time_;
  time_ = player->Time();
  timeline::SkipTrackDispatcher* dispatcher = nullptr;
  // Going from 3.0 to 12.0 s between polls is a step of 9.0, above 0.5, and is kept as a skip from
  // 3.0 to 12.0; a step of 0.02 is ordinary play. The negative skippedFrom_ means none yet, so the
  // first jump is the one reported.
  if (skippedFrom_ < 0.0 && time_ - was > kJump) {
    skippedFrom_ = was;
    skippedTo_ = time_;
    if (core::ServiceLocator::TryGet(dispatcher)) skippedClips_ = dispatcher->LastProcessedCount();
  }
}

std::string CutsceneReport::PlayerLine() const {
  cutscenes::CutscenePlayer* player = nullptr;
  core::ServiceLocator::TryGet(player);
  int skips = 0;
  for (const auto& entry : windows_) skips += entry.second;
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "tarnwell: cutscene player: played %d, skips from the window %d, gameplay window "
                "after it: %s",
                player ? player->PlayedCount() : 0, skips, afterLast_.c_str());
  return buf;
}

std::string CutsceneReport::SummaryLine() const {
  if (startedAt_ < 0) return "tarnwell: cutscene none";
  char buf[512];
  if (!Ended()) {
    std::snprintf(buf, sizeof buf,
                  "tarnwell: cutscene %s: started at frame %lld, playing at %.1f s", name_.c_str(),
                  static_cast<long long>(startedAt_), time_);
    return buf;
  }
  char skip[160] = "played to its end";
  if (skippedFrom_ >= 0.0) {
    std::snprintf(skip, sizeof skip, "skipped at %.1f s to %.1f s past %d clips", skippedFrom_,
                  skippedTo_, skippedClips_);
  }
  // The lighting is tested now, as the line is made, while the camera answer was stored when the
  // cutscene ended.
  std::snprintf(buf, sizeof buf,
                "tarnwell: cutscene %s: started at frame %lld, %s, ended at frame %lld; lighting "
                "%s, intro camera %s",
                name_.c_str(), static_cast<long long>(startedAt_), skip,
                static_cast<long long>(endedAt_), LevelLightingOn(world_) ? "level" : "other",
                introCameraLive_ ? "on" : "off");
  return buf;
}

}  // namespace tarnwell::app
