#include "cutscene_tracks_fixture.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text.h"
#include "presentation/timeline/dialog/dialog_track.h"

namespace tarnwell::timeline::testing {
namespace {

// A 2-5 s window over a position clip 1-3 s, a light clip 4-4.5 s and a dialog clip 4-8 s.
TEST_F(CutsceneTracksTest, ASkipInTheWindowLeavesTheRealClipsAsPlayingThemWould) {
  auto car = Marker("Car", {1, 0, 0});
  auto spot = Marker("Spot", {9, 0, 9});
  auto player = NewPlayer(Timeline(
      Track("SkipControlTrack", Clip(2, 3, R"({"type": "SkipTrackAsset"})")) + "," +
      Track("PositionTrack", Clip(1, 2, R"({"type": "PositionAsset", "TargetLocation": "Spot"})")) +
      "," +
      Track(
          "LightSettingsControlTrack",
          Clip(
              4, 0.5,
              R"({"type": "LightSettingsAsset", "EnterConfig": "Configs/Levels/CityIntroDuskLightSettings",
                     "ExitConfig": "Configs/Levels/CityLightSettings"})")) +
      "," + Track("DialogTrack", Clip(4, 4, R"({"type": "DialogAsset", "DialogText": "Go"})"))));
  player->SetReferenceValue("Spot", spot);
  player->SetGenericBinding(TrackOf(*player, 1), car);
  engine::render::RenderSettings::Active().ambientIntensity = 0.25f;
  player->Play();
  Frames(10);  // 2.5 s
  ASSERT_EQ(car->Position(), glm::vec3(9, 0, 9));
  dispatcher->Skip();
  EXPECT_DOUBLE_EQ(player->Time(), 5.0);
  EXPECT_EQ(car->Position(), glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(engine::render::RenderSettings::Active().ambientIntensity, 1.0f);
  EXPECT_FALSE(engine::render::RenderSettings::Active().fog);  // dusk never shown
  EXPECT_FALSE(dialog::DialogBehaviour::SharedScreen());
  Frames(1);  // the dialog clip is still listed and plays from 5 s
  ASSERT_TRUE(dialog::DialogBehaviour::SharedScreen());
  EXPECT_EQ(dialog::DialogBehaviour::SharedScreen()->_textLabel->GetText(), "Go");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tarnwell::timeline::testing
