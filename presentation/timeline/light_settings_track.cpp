/*
 * Switches the level's lighting for the length of a clip. Paths read from JSON are loaded into
 * configs by Load, copied to the behaviour by Initialize, and applied as the clip plays: the enter
 * config at the start, the exit config on finish, skip or destruction. Load has to come before
 * Initialize, or the behaviour would receive empty references.
 */
#include "presentation/timeline/light_settings_track.h"

#include <nlohmann/json.hpp>

#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/timeline/timeline_types.h"
#include "gameplay/world/level_light_settings_config.h"
#include "gameplay/world/light_settings_controller.h"

namespace tarnwell::timeline {

using lighting::LevelLightSettingsConfig;
using lighting::LightSettingsController;

void LightSettingsBehaviour::OnBehaviourPlay(tl::Playable playable, const tl::FrameData& info) {
  SkipableBehaviour::OnBehaviourPlay(playable, info);
  LightSettingsController::Apply(EnterConfig.Get());
}

// Covers a graph destroyed in mid-clip, where the enter lighting would otherwise stay. After a
// normal finish the exit config is simply applied a second time.
void LightSettingsBehaviour::OnPlayableDestroy(tl::Playable playable) {
  SkipableBehaviour::OnPlayableDestroy(playable);
  LightSettingsController::Apply(ExitConfig.Get());
}

// Does not call the base method, unlike the play and destroy overrides above.
void LightSettingsBehaviour::OnFinish() {
  LightSettingsController::Apply(ExitConfig.Get());
}

void LightSettingsBehaviour::OnSkip() {
  LightSettingsController::Apply(ExitConfig.Get());
}

namespace {
engine::scene::Ref<LevelLightSettingsConfig> LoadConfig(const tl::TimelineReadContext& at,
                                                        const std::string& path,
                                                        const char* field) {
  if (path.empty()) return {};
  auto config = at.world.GetResources().Load<LevelLightSettingsConfig>(path);
  // The message carries the timeline file, the place in it and the field, so a bad path can be
  // found in the data. The empty reference is still returned and loading goes on.
  if (!config) {
    engine::scene::LogError(at.file + " " + at.path + "/" + field + ": the light settings '" +
                            path + "' do not load; that side applies nothing");
  }
  return config;
}
}  // namespace

void LightSettingsAsset::Load(const tl::TimelineReadContext& at) {
  EnterConfig = LoadConfig(at, EnterConfigPath, "EnterConfig");
  ExitConfig = LoadConfig(at, ExitConfigPath, "ExitConfig");
}

void LightSettingsAsset::Initialize(LightSettingsBehaviour& behaviour) {
  behaviour.EnterConfig = EnterConfig;
  behaviour.ExitConfig = ExitConfig;
  behaviour.InitializeTimileneClip(GetTimelineClip());
}

void from_json(const nlohmann::json& j, LightSettingsAsset& a) {
  a.EnterConfigPath = j.value("EnterConfig", std::string());
  a.ExitConfigPath = j.value("ExitConfig", std::string());
}
void to_json(nlohmann::json& j, const LightSettingsAsset& a) {
  // Writes the paths, not the loaded configs, so a path that failed to load survives a save.
  j = {{"EnterConfig", a.EnterConfigPath}, {"ExitConfig", a.ExitConfigPath}};
}

}  // namespace tarnwell::timeline
