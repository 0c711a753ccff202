/*
 * Checks how collisions of the player's car become haptics, given a speed threshold and a
 * cooldown. Crash adds a collision event to the world, Frame advances scene time and runs both
 * systems, and the recording backend keeps what was asked of it. Collision events last one frame,
 * so a crash has to be added before the Frame that should handle it. Haptics is global state,
 * which the fixture resets before and after each test.
 */
#include "presentation/audio/haptic_systems.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/mono_links/mono_entity.h"
#include "engine/haptics/haptics.h"
#include "engine/scene/world.h"
#include "presentation/audio/haptic_preset_player.h"

namespace tarnwell::core::ecs::haptic {
namespace {

using configs::HapticPreset;
using engine::haptics::Haptics;
using engine::scene::GameObject;
using engine::scene::Ref;
using Entry = engine::haptics::RecordingHapticsBackend::Entry;
using physics::events::OnCollisionEnterEvent;

// At 0.1 s a frame, the cooldown of 1 s set in the fixture takes ten frames.
constexpr float kFrame = 0.1f;

// The two systems in a group of their own, as the runner will run them, over a player sitting in
// a car.
class HapticSystemsTest : public ::testing::Test {
 protected:
  HapticSystemsTest() : recording_(std::make_shared<engine::haptics::RecordingHapticsBackend>()) {
    Haptics::Reset();
    Haptics::SetBackend(recording_);
    Haptics::Initialize();
    config_.HapticConfig.CarHaptic.SpeedThreshold = 5.0f;
    config_.HapticConfig.CarHaptic.Cooldown = 1.0f;
    scene_.Scenes().CreateScene("Level");
    car_ = Bind("Car");
    otherCar_ = Bind("OtherCar");
    wall_ = Bind("Wall");
    const int player = ecs_.NewEntity();
    ecs_.GetPool<player::PlayerComp>().Add(player);
    // This link makes car_ the player's car; otherCar_ has none, which is what the test of a
    // foreign car relies on.
    ecs_.GetPool<car::InCarComp>().Add(player).CarEntity = car_->Entity();
    // The collision system comes first, so the HapticComp it requests is played by HapticSystem in
    // the same run. The events are removed after both have seen them. The configuration is
    // injected by address, so a test can still change it after Init.
    systems_.Add<CarCollisionHapticSystem>()
        .Add<HapticSystem>()
        .OneFrame<OnCollisionEnterEvent>()
        .Inject(&config_, &scene_.GetTime())
        .Init();
  }
  ~HapticSystemsTest() override {
    systems_.Destroy();
    Haptics::Reset();
  }

  Ref<mono_links::MonoEntity> Bind(const char* name) {
    auto mono = GameObject::Create(scene_, name)->AddComponent<mono_links::MonoEntity>();
    mono->Make(ecs_, ecs_.NewEntity());
    return mono;
  }
  // The velocity lies along one axis, so its length is exactly the given speed.
  void Crash(const Ref<mono_links::MonoEntity>& car, float speed) {
    auto& event = ecs_.GetPool<OnCollisionEnterEvent>().Add(ecs_.NewEntity());
    event.SenderMonoEntity = car;
    event.ColliderMonoEntity = wall_;
    event.Collision.relativeVelocity = {0.0f, 0.0f, speed};
  }
  void Frame() {
    scene_.Tick(kFrame);
    systems_.Run();
  }
  bool CoolingDown() { return ecs_.GetPool<HapticCooldownComp>().Has(car_->Entity()); }

  std::shared_ptr<engine::haptics::RecordingHapticsBackend> recording_;
  configs::GameConfig config_;
  engine::scene::World scene_;
  engine::ecs::EcsWorld ecs_;
  engine::ecs::EcsSystems systems_{ecs_};
  Ref<mono_links::MonoEntity> car_, otherCar_, wall_;
};

const std::vector<Entry> kOneHit{{engine::haptics::HapticPreset::HeavyImpact, false}};

TEST_F(HapticSystemsTest, ACrashAtTheThresholdVibratesAndJustBelowDoesNot) {
  // The threshold is 5 and counts as reached: 4.999 does nothing, 5.0 vibrates and starts the
  // cooldown.
  Crash(car_, 4.999f);
  Frame();
  EXPECT_TRUE(recording_->Entries().empty());
  EXPECT_FALSE(CoolingDown());
  Crash(car_, 5.0f);
  Frame();
  EXPECT_EQ(recording_->Entries(), kOneHit);
  EXPECT_TRUE(CoolingDown());
  EXPECT_EQ(ecs_.GetPool<HapticComp>().GetCount(), 0) << "requests are played and removed";
}

TEST_F(HapticSystemsTest, TwoCrashesWithinTheCooldownVibrateOnce) {
  Crash(car_, 10.0f);
  Frame();
  Crash(car_, 10.0f);
  Frame();
  EXPECT_EQ(recording_->Entries(), kOneHit);
  // The frame of the second crash and these nine make ten, or 1.0 s since the first crash. Had the
  // second crash restarted the cooldown, only 0.9 s of it would have passed and it would still be
  // there.
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_FALSE(CoolingDown());
  Crash(car_, 10.0f);
  Frame();
  EXPECT_EQ(recording_->Entries().size(), 2u);
}

TEST_F(HapticSystemsTest, ACarThePlayerIsNotInNeverVibrates) {
  // The speed is ten times the threshold, so only the choice of car can keep this silent.
  Crash(otherCar_, 50.0f);
  Frame();
  EXPECT_TRUE(recording_->Entries().empty());
  EXPECT_FALSE(ecs_.GetPool<HapticCooldownComp>().Has(otherCar_->Entity()));
}

TEST_F(HapticSystemsTest, WithNoCooldownTheNextCrashVibratesAgain) {
  config_.HapticConfig.CarHaptic.Cooldown = 0.0f;
  Crash(car_, 10.0f);
  Frame();
  EXPECT_FALSE(CoolingDown());
  Crash(car_, 10.0f);
  Frame();
  EXPECT_EQ(recording_->Entries().size(), 2u);
}

TEST_F(HapticSystemsTest, WithTheFlagOffPresetsAreRequestedAndRecordedAsSuppressed) {
  Haptics::SetHapticsActive(false);
  Crash(car_, 10.0f);
  // This request goes straight to HapticSystem, without a collision. With the crash above and the
  // preset player below, three separate routes reach the backend, and each must be recorded as
  // suppressed rather than dropped.
  ecs_.GetPool<HapticComp>().Add(ecs_.NewEntity()).Haptic = HapticPreset::LightImpact;
  Frame();
  auto player =
      GameObject::Create(scene_, "Button")->AddComponent<::tarnwell::haptic::HapticPresetPlayer>();
  player->_preset = HapticPreset::Success;
  player->Play();
  EXPECT_EQ(recording_->Entries().size(), 3u);
  for (const Entry& e : recording_->Entries()) EXPECT_TRUE(e.suppressed);
}

}  // namespace
}  // namespace tarnwell::core::ecs::haptic
