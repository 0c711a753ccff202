#include "presentation/timeline/fade_effect.h"

#include "cutscene_tracks_fixture.h"
#include "engine/ui/image.h"
#include "gameplay/world/light_settings_controller.h"
#include "presentation/timeline/light_settings_track.h"

namespace tarnwell::timeline::testing {
namespace {

using engine::render::RenderSettings;

const std::string kFade = R"({"type": "FadeEffectAsset"})";
const std::string kEases =
    R"(, "easeIn": 0.5, "easeOut": 0.5, "mixIn": "Linear", "mixOut": "Linear")";

std::vector<engine::scene::Ref<FadeScreen>> Screens(engine::scene::World& world) {
  std::vector<engine::scene::Ref<FadeScreen>> out;
  for (const auto& root : world.Scenes().GetActiveScene().GetRootGameObjects()) {
    for (const auto& s : root->GetComponentsInChildren<FadeScreen>(true)) out.push_back(s);
  }
  return out;
}

TEST_F(CutsceneTracksTest, AFadeFollowsTheClipWeightAndGoesWhenTheTimeLeavesTheClip) {
  auto player =
      NewPlayer(Timeline(Track("EffectControlTrack", Clip(1, 2, kFade, kEases)) + "," +
                         Track("FixtureTrack", Clip(4, 1, R"({"type": "FixtureSkipableAsset"})"))));
  player->Play();
  EXPECT_EQ(player->Asset()->tracks[0]->clips[0]->displayName, "FadeEffect");
  struct Step {
    int frames;  // of 0.125 s
    float alpha;
  };
  // Times 1.125, 1.25, 1.5, 2.0, 2.75, 3.0.
  const Step steps[] = {{9, 0.25f}, {1, 0.5f}, {2, 1.0f}, {4, 1.0f}, {6, 0.5f}, {2, 0.0f}};
  for (const Step& s : steps) {
    Frames(s.frames, 0.125);
    const auto screens = Screens(world);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NEAR(screens[0]->_image->GetColor().a, s.alpha, 1e-4f);
    EXPECT_EQ(screens[0]->_image->GetColor().r, 0.0f);  // alpha only
  }
  Frames(1, 0.125);
  EXPECT_TRUE(Screens(world).empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(CutsceneTracksTest, TwoFadeClipsMakeAndDestroyTheirOwnScreens) {
  auto player =
      NewPlayer(Timeline(Track("EffectControlTrack", Clip(0, 2, kFade) + "," + Clip(1, 2, kFade)) +
                         "," + Track("FixtureTrack", Clip(4, 1, kFade))));
  player->Play();
  Frames(6);  // 1.5 s: both
  EXPECT_EQ(Screens(world).size(), 2u);
  Frames(3);  // 2.25 s: the second only
  EXPECT_EQ(Screens(world).size(), 1u);
  Frames(4);  // 3.25 s
  EXPECT_TRUE(Screens(world).empty());
}

TEST_F(CutsceneTracksTest, AMissingFadeTemplateIsOneErrorPerClipAndPlayGoesOn) {
  world.GetResources().SetRoot(TARNWELL_TEST_FIXTURES "/utils/resources");
  auto player =
      NewPlayer(Timeline(Track("EffectControlTrack", Clip(0, 2, kFade) + "," + Clip(1, 2, kFade))));
  player->Play();
  Frames(10);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Cutscenes/FadeScreen"), std::string::npos);
  EXPECT_TRUE(Screens(world).empty());
  EXPECT_DOUBLE_EQ(player->Time(), 2.5);
}

struct LightTest : CutsceneTracksTest {
  static constexpr const char* kDusk = "Configs/Levels/CityIntroDuskLightSettings";
  static constexpr const char* kCity = "Configs/Levels/CityLightSettings";

  static std::string Light(const std::string& exit) {
    return R"({"type": "LightSettingsAsset", "EnterConfig": ")" + std::string(kDusk) +
           R"(", "ExitConfig": ")" + exit + R"("})";
  }
  engine::scene::Ref<tl::TimelinePlayer> Cutscene(double lightStart, const std::string& exit) {
    return NewPlayer(
        Timeline(Track("SkipControlTrack", Clip(2, 3, R"({"type": "SkipTrackAsset"})")) + "," +
                 Track("LightSettingsControlTrack", Clip(lightStart, 1, Light(exit))) + "," +
                 Track("FixtureTrack", Clip(7, 1, R"({"type": "FixtureSkipableAsset"})"))));
  }
  bool Dusk() const { return RenderSettings::Active().fog; }
  float Intensity() const { return RenderSettings::Active().ambientIntensity; }
};

TEST_F(LightTest, TheExitLightingComesOnEndOnDestroyAndAloneOnASkipBeforeTheStart) {
  struct Case {
    const char* name;
    double start;
    int frames;  // of 0.25 s before the action
    int action;  // 0 play on, 1 destroy, 2 skip
    bool duskSeen;
  };
  const Case cases[] = {{"end", 1.0, 6, 0, true},
                        {"destroy", 1.0, 6, 1, true},
                        {"skip before the start", 4.0, 10, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderSettings::Active() = saved;
    RenderSettings::Active().ambientIntensity = 0.25f;
    auto player = Cutscene(c.start, kCity);
    player->Play();
    Frames(c.frames);
    EXPECT_EQ(Dusk(), c.duskSeen);
    if (c.action == 0) Frames(4);
    if (c.action == 1) Destroy(player);
    if (c.action == 2) dispatcher->Skip();
    EXPECT_FALSE(Dusk());
    EXPECT_FLOAT_EQ(Intensity(), 1.0f);  // the City's
    if (c.action != 1) Destroy(player);
  }
}

TEST_F(LightTest, WithoutAnExitTheEnterLightingStays) {
  auto player = Cutscene(1.0, "");
  player->Play();
  Frames(12);
  EXPECT_TRUE(Dusk());
  EXPECT_FLOAT_EQ(Intensity(), 0.8f);
}

TEST_F(LightTest, AnExitThatNamesNothingIsAnErrorAtLoadAndAppliesNothing) {
  auto player = Cutscene(1.0, "Configs/Levels/Nowhere");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Configs/Levels/Nowhere"), std::string::npos);
  player->Play();
  Frames(12);
  EXPECT_TRUE(Dusk());
}

}  // namespace
}  // namespace tarnwell::timeline::testing
