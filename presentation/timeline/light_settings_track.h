#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "presentation/timeline/skipable_behaviour.h"
#include "presentation/timeline/timeline_bases.h"

namespace engine::timeline {
struct TimelineReadContext;
}
namespace tarnwell::lighting {
class LevelLightSettingsConfig;
}

namespace tarnwell::timeline {

// One lighting while the clip plays, another once it ends, is skipped or its graph goes.
class LightSettingsBehaviour final : public SkipableBehaviour {
 public:
  engine::scene::Ref<lighting::LevelLightSettingsConfig> EnterConfig;
  engine::scene::Ref<lighting::LevelLightSettingsConfig> ExitConfig;

  void OnBehaviourPlay(tl::Playable playable, const tl::FrameData& info) override;
  void OnPlayableDestroy(tl::Playable playable) override;

 protected:
  // The exit lighting only: this clip has no resume to wait for.
  void OnFinish() override;
  void OnSkip() override;
};

class LightSettingsAsset final : public TimelineClipAsset<LightSettingsBehaviour> {
 public:
  // Resource paths of light settings; an empty one is absent.
  std::string EnterConfigPath;
  std::string ExitConfigPath;
  engine::scene::Ref<lighting::LevelLightSettingsConfig> EnterConfig;
  engine::scene::Ref<lighting::LevelLightSettingsConfig> ExitConfig;

  // A path that names nothing is logged and that side stays absent.
  void Load(const tl::TimelineReadContext& at);
  std::string Name() const override { return "LightSettingsControl"; }
  double Duration() const override { return 1.0; }
  int ClipCapabilities() const override { return tl::kClipCapsAll; }

 protected:
  void Initialize(LightSettingsBehaviour& behaviour) override;
};
void from_json(const nlohmann::json& j, LightSettingsAsset& a);
void to_json(nlohmann::json& j, const LightSettingsAsset& a);

class LightSettingsControlTrack final : public TimelineTrackAsset {};

}  // namespace tarnwell::timeline
