/*
 * Builds a scene world with a task scheduler, the timeline services and two test-only timeline
 * types, so a test can feed in timeline JSON, play it and read back what happened. Test clips
 * report through a global pointer to the running fixture's list, and log messages are sorted into
 * errors and the rest. A test calls NewPlayer, starts the player and steps the world with Frames.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/world_tasks.h"
#include "engine/timeline/timeline_player.h"
#include "engine/timeline/timeline_types.h"
#include "presentation/timeline/skip_track_dispatcher.h"
#include "presentation/timeline/skipable_behaviour.h"
#include "presentation/timeline/timeline_bases.h"
#include "presentation/timeline/timeline_reference.h"
#include "presentation/timeline/timeline_types.h"

namespace tarnwell::timeline::testing {

namespace tl = engine::timeline;

// Behaviours have no route to the fixture, so they report through this pointer. It is null outside
// a test, and Call then drops its text.
inline std::vector<std::string>* gCalls = nullptr;
inline void Call(const std::string& text) {
  if (gCalls) gCalls->push_back(text);
}

// A world-changing clip that says what it was asked to do.
class FixtureSkipable final : public SkipableBehaviour {
 public:
  std::string label;

 protected:
  // The base runs first, so anything it triggers in the overrides below is recorded before
  // ":finish".
  void OnFinish() override {
    SkipableBehaviour::OnFinish();
    Call(label + ":finish");
  }
  void OnSkip() override { Call(label + ":skip"); }
  void ProcessLastFrame(tl::Playable, const tl::FrameData&) override { Call(label + ":last"); }
};

struct FixtureSkipableAsset final : TimelineClipAsset<FixtureSkipable> {
  std::string label;
  std::string name;
  bool initialize = true;
  std::string Name() const override { return name; }

 protected:
  void Initialize(FixtureSkipable& b) override {
    b.label = label;
    // With initialize false the behaviour still gets its label but is not handed its clip here.
    if (initialize) b.InitializeTimileneClip(GetTimelineClip());
  }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FixtureSkipableAsset, label, name, initialize)

class FixtureTrack final : public TimelineTrackAsset {};

struct GameTimelineTest : ::testing::Test {
  // The services outlive the world, whose objects still talk to them while it goes.
  std::shared_ptr<SkipTrackDispatcher> dispatcher = std::make_shared<SkipTrackDispatcher>();
  std::shared_ptr<TimelineReferenceManager> references =
      std::make_shared<TimelineReferenceManager>();
  engine::scene::World world{engine::scene::WorldOptions{{}, 7}};
  // Declared after the world, so it is released while the world still exists.
  engine::scene::PhaseRegistration tasks = engine::tasks::AttachScheduler(world);
  std::vector<std::string> calls;
  std::vector<std::string> errors;
  std::vector<std::string> logs;
  // Declared after the two lists its callback writes to, so the subscription ends before they are
  // destroyed.
  engine::scene::LogSubscription log =
      engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
        (m.type == engine::scene::LogType::Error ? errors : logs).push_back(m.message);
      });

  GameTimelineTest() {
    gCalls = &calls;
    core::ServiceLocator::Clear();
    core::ServiceLocator::Reg(dispatcher);
    core::ServiceLocator::Reg(references);
    auto& types = tl::TimelineTypes::For(world);
    RegisterTimelineTracks(types);
    types.RegisterTrack<FixtureTrack>("FixtureTrack");
    types.RegisterClip<FixtureSkipableAsset>("FixtureSkipableAsset");
  }
  // Members are destroyed after this body, and the list of calls goes before the world. A clip
  // that finishes during the world's teardown must therefore find a null pointer, not a dead list.
  ~GameTimelineTest() override {
    core::ServiceLocator::Clear();
    gCalls = nullptr;
  }

  engine::scene::Ref<tl::TimelineAsset> Read(const std::string& text) {
    auto asset = tl::TimelineTypes::For(world).Read(world, nlohmann::json::parse(text), "g.json");
    asset->SetName("g.json");
    return engine::scene::RefCast<tl::TimelineAsset>(world.AdoptAsset(std::move(asset)));
  }
  engine::scene::Ref<tl::TimelinePlayer> NewPlayer(const std::string& text,
                                                   const std::string& name = "Director") {
    auto p = engine::scene::GameObject::Create(world, name)->AddComponent<tl::TimelinePlayer>();
    p->SetAsset(Read(text));
    return p;
  }
  // At the default step, four frames make one second of timeline time.
  void Frames(int count, double dt = 0.25) {
    for (int i = 0; i < count; ++i) world.Tick(dt);
  }
};

}  // namespace tarnwell::timeline::testing
