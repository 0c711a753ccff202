#include "presentation/timeline/level_start_cutscene.h"

#include <memory>

#include "cutscene_tracks_fixture.h"
#include "engine/camera/camera_types.h"
#include "engine/render/render_settings.h"
#include "engine/timeline/builtin_tracks.h"
#include "presentation/cutscenes/cutscene_player.h"
#include "presentation/cutscenes/cutscene_types.h"
#include "presentation/timeline/dialog/dialog_track.h"

namespace tarnwell::timeline::testing {
namespace {

// The shipped intro over a stand-in street (a landmark and a parked car the city marks), started
// by the level through the cutscene player, with no windows.
struct CityIntroTest : CutsceneTracksTest {
  engine::scene::Ref<engine::scene::Transform> car = Marker("ParkedCar", {30, 0, 30});

  CityIntroTest() {
    engine::camera::RegisterCameraTypes(registry);
    tl::RegisterTimelineComponentTypes(registry);
    cutscenes::RegisterCutsceneTypes(registry);
    core::ServiceLocator::Reg(std::make_shared<cutscenes::CutscenePlayer>());
    tl::InstallTimelineLoader(world);
    auto& types = tl::TimelineTypes::For(world);
    tl::RegisterBuiltinTimelineTypes(types);
    Mark(car->GetGameObject(), "ParkedCar");
    Mark(Marker("Landmark", {0, 30, 0})->GetGameObject(), "Landmark");
  }
  // As the city's objects are read: the id is there before the reference wakes.
  static void Mark(engine::scene::GameObject& go, const std::string& id) {
    go.SetActive(false);
    go.AddComponent<TimelineReference>()->Id = id;
    go.SetActive(true);
  }
  engine::scene::Ref<LevelStartCutscene> LevelStart() {
    return engine::scene::GameObject::Create(world, "Level")->AddComponent<LevelStartCutscene>();
  }
  bool IntroAlive() const { return bool(world.Find("CityIntro")); }
};

TEST_F(CityIntroTest, PlaysOncePerRunSkipsAtFiveSecondsAndEndsWithTheLevelsLighting) {
  auto start = LevelStart();
  ASSERT_TRUE(start->Play());
  Frames(1, 1.0 / 60.0);
  ASSERT_TRUE(start->Player());
  EXPECT_TRUE(IntroAlive());
  Frames(150, 1.0 / 60.0);  // 2.5 s: the car is in the shot, the dusk light on
  EXPECT_EQ(car->Position(), glm::vec3(-8, 0.5f, -18));
  EXPECT_TRUE(engine::render::RenderSettings::Active().fog);
  ASSERT_TRUE(engine::render::RenderSettings::Active().skybox) << "the dusk sky";
  EXPECT_GT(engine::render::RenderSettings::Active().skybox->GetColor().r,
            engine::render::RenderSettings::Active().skybox->GetColor().b);
  EXPECT_TRUE(world.Find("IntroCamera")->ActiveSelf());
  Frames(150, 1.0 / 60.0);  // 5 s
  ASSERT_TRUE(dispatcher->CanSkip());
  dispatcher->Skip();
  EXPECT_EQ(car->Position(), glm::vec3(30, 0, 30));
  EXPECT_GE(start->Player()->Time(), 10.5);
  Frames(120, 1.0 / 60.0);  // past the end
  EXPECT_FALSE(IntroAlive());
  EXPECT_FALSE(start->Player());
  EXPECT_FALSE(engine::render::RenderSettings::Active().fog);
  EXPECT_FALSE(engine::render::RenderSettings::Active().skybox) << "the camera's own sky again";
  EXPECT_FLOAT_EQ(engine::render::RenderSettings::Active().ambientIntensity, 1.0f);
  EXPECT_FALSE(dialog::DialogBehaviour::SharedScreen());
  EXPECT_TRUE(errors.empty()) << errors.front();

  // A reload of the level in the same run plays nothing.
  auto again = LevelStart();
  EXPECT_FALSE(again->Play());
  Frames(1, 1.0 / 60.0);
  EXPECT_FALSE(again->Player());
  EXPECT_FALSE(IntroAlive());
}

}  // namespace
}  // namespace tarnwell::timeline::testing
