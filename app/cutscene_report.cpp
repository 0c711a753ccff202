#include "app/cutscene_report.h"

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
#include "presentation/timeline/level_start_cutscene.h"
#include "presentation/timeline/skip_track_dispatcher.h"

namespace tarnwell::app {

namespace {

constexpr const char* kLevelLighting = "Configs/Levels/CityLightSettings";

bool SameLighting(const engine::render::RenderSettings& a,
                  const engine::render::RenderSettings& b) {
  return a.ambientMode == b.ambientMode && a.ambientIntensity == b.ambientIntensity &&
         a.ambientSkyColor == b.ambientSkyColor && a.ambientEquatorColor == b.ambientEquatorColor &&
         a.ambientGroundColor == b.ambientGroundColor &&
         a.subtractiveShadowColor == b.subtractiveShadowColor && a.fog == b.fog;
}

// Whether the render settings hold what applying the level's own lighting writes.
bool LevelLightingOn(engine::scene::World& world) {
  auto config = world.GetResources().Load<lighting::LevelLightSettingsConfig>(kLevelLighting);
  if (!config) return false;
  const engine::render::RenderSettings now = engine::render::RenderSettings::Active();
  lighting::LightSettingsController::Apply(config.Get());
  const bool same = SameLighting(now, engine::render::RenderSettings::Active());
  engine::render::RenderSettings::Active() = now;
  return same;
}

}  // namespace

CutsceneReport::CutsceneReport(engine::scene::World& world, double skipAt)
    : world_(world), skipAt_(skipAt) {
  // After the frame's timelines have stepped.
  watch_ = world.Loop().Add(engine::scene::Phase::Render, "cutscene report", [this] { Watch(); });
}

void CutsceneReport::Watch() {
  if (Ended()) return;
  auto start = world_.FindObjectOfType<timeline::LevelStartCutscene>();
  auto player = start ? start->Player() : engine::scene::Ref<engine::timeline::TimelinePlayer>();
  if (!player) {
    if (startedAt_ < 0) return;
    endedAt_ = world_.GetTime().FrameCount();
    auto brain = world_.FindObjectOfType<engine::camera::CameraBrain>();
    auto live =
        brain ? brain->ActiveVirtualCamera() : engine::scene::Ref<engine::camera::VirtualCamera>();
    introCameraLive_ =
        live && live->GetGameObject().GetTransform().Root().GetGameObject().Name() == name_;
    return;
  }
  if (startedAt_ < 0) {
    startedAt_ = world_.GetTime().FrameCount();
    name_ = std::filesystem::path(start->_cutscene).filename().string();
  }
  time_ = player->Time();
  timeline::SkipTrackDispatcher* dispatcher = nullptr;
  if (skipAt_ > 0.0 && skippedFrom_ < 0.0 && time_ >= skipAt_ &&
      core::ServiceLocator::TryGet(dispatcher) && dispatcher->CanSkip()) {
    skippedFrom_ = time_;
    dispatcher->Skip();
    skippedTo_ = player->Time();
    skippedClips_ = dispatcher->LastProcessedCount();
  }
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
  std::snprintf(buf, sizeof buf,
                "tarnwell: cutscene %s: started at frame %lld, %s, ended at frame %lld; lighting "
                "%s, intro camera %s",
                name_.c_str(), static_cast<long long>(startedAt_), skip,
                static_cast<long long>(endedAt_), LevelLightingOn(world_) ? "level" : "other",
                introCameraLive_ ? "on" : "off");
  return buf;
}

}  // namespace tarnwell::app
