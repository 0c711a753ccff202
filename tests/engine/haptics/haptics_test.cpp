/*
 * Plays presets through the static Haptics interface and checks what a recording backend received.
 */
#include "engine/haptics/haptics.h"

#include <gtest/gtest.h>

namespace engine::haptics {
namespace {

using Entry = RecordingHapticsBackend::Entry;

class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() : recording_(std::make_shared<RecordingHapticsBackend>()) {
    // Haptics keeps its state in statics that outlive a test, so it is reset both before and
    // after; the backend must be set after the reset.
    Haptics::Reset();
    Haptics::SetBackend(recording_);
  }
  ~HapticsTest() override { Haptics::Reset(); }

  std::shared_ptr<RecordingHapticsBackend> recording_;
};

TEST_F(HapticsTest, PlaysOnlyOnceInitialised) {
  Haptics::PlayPreset(HapticPreset::Success);
  EXPECT_TRUE(recording_->Entries().empty());
  Haptics::Initialize();
  Haptics::PlayPreset(HapticPreset::Success);
  // None adds no entry even once initialised, and the request made before Initialize is not played
  // later.
  Haptics::PlayPreset(HapticPreset::None);
  EXPECT_EQ(recording_->Entries(), (std::vector<Entry>{{HapticPreset::Success, false}}));
}

TEST_F(HapticsTest, WithTheFlagOffRequestsAreRecordedAsSuppressed) {
  Haptics::Initialize();
  Haptics::SetHapticsActive(false);
  Haptics::PlayPreset(HapticPreset::HeavyImpact);
  Haptics::SetHapticsActive(true);
  Haptics::PlayPreset(HapticPreset::LightImpact);
  // The second field is true for a request made while the flag was off: it is recorded, but as
  // suppressed.
  EXPECT_EQ(recording_->Entries(), (std::vector<Entry>{{HapticPreset::HeavyImpact, true},
                                                       {HapticPreset::LightImpact, false}}));
}

}  // namespace
}  // namespace engine::haptics
