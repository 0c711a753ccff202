/*
 * Checks which volume events the sound controller posts when it starts, when sounds or music are
 * muted and when audio is paused. Make adds the controller and ticks the world once so that its
 * start-up has run; a flag that should already be saved by then must be set through Settings
 * before Make. Posts are compared in order, and the settings store shows whether a change was
 * saved.
 */
#include "presentation/audio/sound_controller.h"

#include "core/data/settings_player_data.h"
#include "presentation/audio/sound_ids.h"
#include "tests/presentation/audio/sound_test_world.h"

namespace tarnwell::sound {
namespace {

using Events = SoundIds::EVENTS;
using engine::audio::GetIdFromString;
using engine::scene::GameObject;

class SoundControllerTest : public testing::SoundTestWorld {
 protected:
  settings::SettingsPlayerData& Settings() {
    return core::data::PlayerDataProvider::Instance()
        .GetPlayerDataByType<settings::SettingsPlayerData>();
  }
  engine::scene::Ref<SoundController> Make() {
    auto config = GameObject::Create(world_, "SceneConfig");
    auto controller = config->AddComponent<SoundController>();
    world_.Tick(1.0 / 60);  // Start
    return controller;
  }
};

TEST_F(SoundControllerTest, StartReappliesBothSavedFlags) {
  Settings().MuteMusic(true);
  auto controller = Make();
  // Both flags are sent at start-up, sounds first. Sounds were left unmuted and give the reset;
  // music was muted above and gives the mute event.
  EXPECT_EQ(Posted(), (std::vector<engine::audio::SoundId>{Events::SFX_VOLUME_RESET,
                                                           GetIdFromString("mute_music")}));
  EXPECT_TRUE(controller->MuteMusic());
  EXPECT_EQ(recording_->CallsOf(Kind::Post)[0].objectName, "SceneConfig");
}

TEST_F(SoundControllerTest, MuteSoundsToItsValueRepostsWithoutSaving) {
  auto controller = Make();
  controller->MuteSounds(true);
  const std::string key = "PlayerData_SettingsPlayerData";
  ASSERT_TRUE(store_->HasKey(key));
  // With the saved record deleted, a second save would bring the key back, so its absence below
  // proves that repeating the same value saves nothing.
  store_->DeleteKey(key);
  recording_->Clear();
  controller->MuteSounds(true);
  EXPECT_EQ(Posted(), std::vector<engine::audio::SoundId>{Events::SFX_VOLUME_SILENCE});
  EXPECT_FALSE(store_->HasKey(key));
  controller->MuteMusic(false);
  EXPECT_EQ(Posted().back(), GetIdFromString("unmute_music"));
}

TEST_F(SoundControllerTest, ResumingPostsOnlyTheMasterResetWhateverTheFlags) {
  Settings().MuteSounds(true);
  Settings().MuteMusic(true);
  auto controller = Make();
  recording_->Clear();
  controller->SetAudioPaused(true);
  // Pausing twice posts the silence event twice: the controller does not filter out a repeated
  // value.
  controller->SetAudioPaused(true);
  controller->SetAudioPaused(false);
  // Resuming restores the master volume alone. The sound and music mutes are not posted again, and
  // the saved flags stay as they were.
  EXPECT_EQ(Posted(), (std::vector<engine::audio::SoundId>{Events::MASTER_VOLUME_SILENCE,
                                                           Events::MASTER_VOLUME_SILENCE,
                                                           Events::MASTER_VOLUME_RESET}));
  EXPECT_TRUE(controller->MuteSounds());
}

}  // namespace
}  // namespace tarnwell::sound
