#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/tasks/world_tasks.h"
#include "presentation/audio/sound_controller.h"
#include "presentation/audio/sound_ids.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "telemetry/game_analytics/analytics_tracker.h"
#include "tests/presentation/audio/sound_test_world.h"

namespace tarnwell::ads::testing {

// The sound test world whose frames also resume the game's tasks, with the services the ads
// code takes from the registry: the real tracker, the mode provider and the sound controller.
// Everything logged is kept.
class AdsTestWorld : public sound::testing::SoundTestWorld {
 protected:
  AdsTestWorld() : tasks_(engine::tasks::AttachScheduler(world_)) {
    engine::scene::SetLogEcho(false);
    log_ = engine::scene::SubscribeLog(
        [this](const engine::scene::LogMessage& m) { logged_.push_back(m.message); });
    core::ServiceLocator::Clear();
    core::ServiceLocator::Reg(std::make_shared<analytics::AnalyticsTracker>());
    modes_ = std::make_shared<InterstitialsModeProvider>();
    core::ServiceLocator::Reg(modes_);
    sounds_ = engine::scene::GameObject::Create(world_, "SceneConfig")
                  ->AddComponent<sound::SoundController>();
    core::ServiceLocator::Reg(sounds_);
  }
  ~AdsTestWorld() override {
    core::ServiceLocator::Clear();
    engine::scene::SetLogEcho(true);
  }

  void Seconds(float seconds) {
    for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) {
      world_.Tick(1.0 / 60.0);
    }
  }
  // The audio pauses (true) and resumes (false) so far.
  std::vector<bool> AudioPauses() const {
    using Events = sound::SoundIds::EVENTS;
    std::vector<bool> pauses;
    for (const engine::audio::SoundId id : Posted()) {
      if (id == Events::MASTER_VOLUME_SILENCE || id == Events::MASTER_VOLUME_RESET) {
        pauses.push_back(id == Events::MASTER_VOLUME_SILENCE);
      }
    }
    return pauses;
  }
  int LoggedCount(const std::string& part) const {
    int n = 0;
    for (const auto& m : logged_) n += m.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  engine::scene::PhaseRegistration tasks_;
  engine::scene::LogSubscription log_;
  std::vector<std::string> logged_;
  std::shared_ptr<InterstitialsModeProvider> modes_;
  engine::scene::Ref<sound::SoundController> sounds_;
};

}  // namespace tarnwell::ads::testing
