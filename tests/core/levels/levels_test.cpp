/*
 * Exercises choosing, loading, replaying and unloading levels, and what a level's entry point sets
 * up. Most tests call LoadSuitable, which has LevelsManager pick a level from the configuration
 * and LevelLoader load its scene, while the fixture records the loader's two events in order. The
 * entry tests place a LevelEntryPoint directly and read the registered CameraRig back from
 * ServiceLocator. The catalogue, player level and camera override are changed between loads to
 * steer the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/levels/level_entry_point.h"
#include "core/levels/load_level_command.h"
#include "core/runner/ecs_systems_runner.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/camera/remote_camera_config_provider.h"
#include "tests/core/levels/level_world_fixture.h"

namespace tarnwell::core::levels {
namespace {

using configs::LevelConfig;

TEST(FindSuitableLevel, TakesTheFirstPassingLevelElseTheLast) {
  struct Case {
    std::vector<bool> passes;
    int expected;
  };
  const Case cases[] = {
      {{false, true, true}, 1},  // A fails, B and C pass: B
      {{false, false}, 1},       // none passes: the last
      {{true}, 0},
      {{}, -1},  // an empty catalogue
  };
  for (const Case& c : cases) {
    std::vector<LevelConfig> levels(c.passes.size());
    // The id is the index as text, so the predicate can turn it back into a position in passes.
    // For {false, true, true}, level "0" fails and "1" passes, giving 1.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i].Id = std::to_string(i);
    const int found =
        FindSuitableLevel(levels, [&](const LevelConfig& l) { return c.passes[std::stoul(l.Id)]; });
    EXPECT_EQ(found, c.expected) << c.passes.size() << " levels";
  }
}

class LevelsTest : public testing::LevelWorldTest {
 protected:
  LevelsTest() {
    RegisterLevelServices();
    // Subscribed after the services are initialised and before a test loads anything, so events
    // holds the full sequence. The runner is sampled inside the callback because checking after
    // the load could not tell whether it was already known when the event fired.
    loader->LevelLoaded.Subscribe([this](const std::string& n) {
      events.push_back("loaded " + n);
      runnerAtLoad = static_cast<bool>(loader->LevelSystemsRunner());
    });
    loader->LevelUnloaded.Subscribe(
        [this](const std::string& n) { events.push_back("unloaded " + n); });
  }
  void LoadSuitable() {
    auto task = levels->LoadSuitableLevel();
    Await(task);
  }
  camera::CameraRig* Rig() {
    // Starts as null so that a failed TryGet gives null, which RigName turns into "none".
    camera::CameraRig* rig = nullptr;
    ServiceLocator::TryGet(rig);
    return rig;
  }

  std::vector<std::string> events;
  bool runnerAtLoad = false;
};

TEST_F(LevelsTest, TheFirstLoadUnloadsNothingAndAReplayLeavesNothingOfTheOldLevel) {
  LoadSuitable();
  ASSERT_NE(levels->CurrentLevel(), nullptr);
  EXPECT_EQ(levels->CurrentLevel()->Id, "Test");
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Scenes/Level"}));
  EXPECT_TRUE(runnerAtLoad) << "the runner is known when LevelLoaded runs";
  // The counts below are taken after the runner has started and served its first requests. The
  // replay runs the same three frames, so both counts describe the same moment of a level's life.
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(loader->LevelSystemsRunner()->IsStarted());
  const int entities = ecs->GetEntitiesCount();
  const std::size_t objects = world.ObjectCount();
  // The level has no spawn point, so the first body's request waits; the items' new-state
  // request is served and gone; the enemy waves keep one entity for their stage choice.
  EXPECT_EQ(entities, 4) << "the crate, the lamp, the first body's request and the waves' stage";
  auto* firstRig = Rig();
  ASSERT_NE(firstRig, nullptr);

  LoadSuitable();
  for (int i = 0; i < 3; ++i) Frame();
  // The first load adds one event and the replay two, with the old scene unloaded before the new
  // one is loaded.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Scenes/Level", "unloaded Scenes/Level",
                                              "loaded Scenes/Level"}));
  EXPECT_EQ(ecs->GetEntitiesCount(), entities);
  EXPECT_EQ(world.ObjectCount(), objects);
  // A rig left over from the old level would make this 2, even if the registered one were right.
  EXPECT_EQ(world.FindObjectsOfType<camera::CameraRig>().size(), 1u);
  auto* rig = Rig();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig, world.FindObjectOfType<camera::CameraRig>().Get());
  EXPECT_EQ(rig->GetGameObject().GetScene(),
            loader->LevelSystemsRunner()->GetGameObject().GetScene())
      << "the rig goes with its level";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelsTest, RestrictionsAreAskedAnewOnEveryLoad) {
  LoadSuitable();
  EXPECT_EQ(levels->CurrentLevel()->Id, "Test") << "the locked level fails below player level 5";
  // A stored level of 4 is enough to open the level that the message above describes as needing
  // player level 5. No service is registered again in between, so the next load has to read the
  // changed value itself.
  ServiceLocator::Get<player::PlayerService>()->PlayerSaveData->Data().level = 4;
  LoadSuitable();
  EXPECT_EQ(levels->CurrentLevel()->Id, "Locked");
  EXPECT_EQ(events.back(), "loaded Scenes/NoRunner");
}

TEST_F(LevelsTest, AnUnloadRemovesTheTrafficManagerWhereverItLives) {
  LoadSuitable();
  // Unloading the level's scene would not reach an object in the boot scene, so the unload has to
  // look for the traffic component across the world.
  auto traffic = engine::scene::GameObject::Create(world, "Traffic");  // in the boot scene
  traffic->AddComponent<engine::traffic::TrafficComponent>();
  LoadSuitable();
  EXPECT_FALSE(traffic);
  EXPECT_TRUE(loader->LevelSystemsRunner());
}

TEST_F(LevelsTest, AnEmptyCatalogueLogsAndChangesNothing) {
  LoadSuitable();
  // The first load stays current. Its single "loaded" event shows that the empty catalogue is
  // noticed before the old level is unloaded.
  config->Levels.Levels.clear();
  LoadSuitable();
  EXPECT_TRUE(Logged("There is no suitable level to load!"));
  ASSERT_NE(levels->CurrentLevel(), nullptr);
  EXPECT_EQ(events.size(), 1u) << "nothing unloaded";
}

TEST_F(LevelsTest, ASceneWithoutARunnerAtItsRootsIsLoadedWithAnError) {
  // Goes to the loader directly, past the choice of level. A missing runner is logged but does not
  // fail the task, so Await returns normally and LevelLoaded still fires.
  auto task = loader->LoadAsync("Scenes/NoRunner");
  Await(task);
  EXPECT_TRUE(Logged("EcsSystemsRunner is not found!"));
  EXPECT_FALSE(loader->LevelSystemsRunner());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Scenes/NoRunner"}));
}

TEST_F(LevelsTest, AnUnreadableLevelFailsNamingFileAndPathAndAReplayRecovers) {
  config->Levels.Levels = {LevelConfig{"Broken", "Scenes/Broken", "", {}}};
  auto task = levels->LoadSuitableLevel();
  // Await is not used here because its call to Result would rethrow the failure before the task's
  // state could be checked.
  for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frame();
  ASSERT_TRUE(task.IsFaulted());
  try {
    task.Result();
  } catch (const std::exception& e) {
    // The message must give both the file and the path to the bad value: first object, first
    // component, field _autoStart.
    EXPECT_NE(std::string(e.what()).find("Broken.scene.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("/objects/0/components/0/_autoStart"), std::string::npos)
        << e.what();
  }
  ASSERT_NE(levels->CurrentLevel(), nullptr);
  EXPECT_EQ(levels->CurrentLevel()->Id, "Broken") << "the level state stays as it was";
  config->Levels.Levels = {LevelConfig{"Test", "Scenes/Level", "", {}}};
  LoadSuitable();
  // The failed level had become current without a "loaded" event, so the next load still begins by
  // unloading Scenes/Broken.
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded Scenes/Broken", "loaded Scenes/Level"}));
  EXPECT_TRUE(loader->LevelSystemsRunner());
}

TEST_F(LevelsTest, TheLoadCommandReplaysTheLevel) {
  LoadSuitable();
  LoadLevelCommand command;
  auto task = command.ExecuteAsync();
  Await(task);
  // One event from the first load, then an unload and a load from the command.
  EXPECT_EQ(events.size(), 3u);
}

// ---- the level entry point's rig ----

class EntryRigTest : public LevelsTest {
 protected:
  void Enter() {
    // Created in the boot scene, outside a loaded level. The rig is read right after Enter with no
    // frame between, so the entry point has to do its work while the component is being added.
    auto go = engine::scene::GameObject::Create(world, "Entry");
    go->AddComponent<LevelEntryPoint>();
  }
  std::string RigName() {
    auto* rig = Rig();
    return rig ? rig->GetGameObject().Name() : "none";
  }
};

TEST_F(EntryRigTest, TheOverrideChoosesTheRigAndBadOverridesGiveTheDefault) {
  struct Case {
    const char* stored;  // nullptr: no entry
    const char* rig;
    const char* error;  // part of the logged error, or nullptr
  };
  const Case cases[] = {
      {nullptr, "DefaultRig", nullptr},
      {"", "DefaultRig", nullptr},
      {R"({"Prefab":"Prefabs/CloseRig"})", "CloseRig", nullptr},
      {R"({"Prefab":"Prefabs/Missing"})", "DefaultRig", "'Prefabs/Missing' names no template"},
      {R"({"Prefab":"../scenes/Level"})", "DefaultRig", "'../scenes/Level' is refused"},
      {R"({"Prefab":"Prefabs/NotARig"})", "DefaultRig",
       "'Prefabs/NotARig' names a template without CameraRig"},
      {R"({"Prefab":)", "DefaultRig", "parse error"},
      {R"({"Prefab":3})", "DefaultRig", "type must be string"},
  };
  for (const Case& c : cases) {
    // Errors pile up over the whole test, so without this a case expecting none would see those of
    // the case before.
    errors.clear();
    // An empty stored string and a missing entry are separate cases: the first goes through the
    // setter, the second removes the key. Both give DefaultRig without an error.
    if (c.stored) {
      camera::RemoteCameraConfigProvider::SetOverrideConfigData(c.stored);
    } else {
      engine::scene::SettingsStore::Main().DeleteKey(
          camera::RemoteCameraConfigProvider::OverrideConfigKey);
    }
    Enter();
    EXPECT_EQ(RigName(), c.rig) << (c.stored ? c.stored : "no entry");
    if (c.error) {
      EXPECT_TRUE(Logged(c.error)) << c.stored << ": " << (errors.empty() ? "" : errors.front());
    } else {
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
  }
}

TEST_F(EntryRigTest, EachEntryReplacesTheRegisteredRigAndItsCameraIsSet) {
  Enter();
  auto* first = Rig();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Camera);
  EXPECT_TRUE(first->PlayerCamera);
  Enter();
  EXPECT_NE(Rig(), first);
  // Destroyed at once, with no frame run and nothing unregistered, so the lookup itself has to
  // treat the dead rig as absent.
  engine::scene::Object::DestroyImmediate(
      engine::scene::Ref<engine::scene::GameObject>(&Rig()->GetGameObject()));
  EXPECT_EQ(Rig(), nullptr) << "a destroyed rig reads as none";
}

// ---- light settings ----

TEST_F(EntryRigTest, TheEntryAppliesTheCurrentLevelsLightSettings) {
  auto& settings = engine::render::RenderSettings::Active();
  // A copy, while settings refers to the process-wide object. The EXPECT checks do not leave the
  // test when they fail, so the restore at the end is still reached.
  const engine::render::RenderSettings saved = settings;
  // The level's own entry point applies the settings during the load, which works because the
  // level is already current by then.
  LoadSuitable();  // its level names Configs/Light/Foggy
  EXPECT_EQ(settings.ambientMode, engine::render::AmbientMode::Trilight);
  EXPECT_FLOAT_EQ(settings.ambientIntensity, 0.5f);
  EXPECT_TRUE(settings.fog);
  EXPECT_EQ(settings.fogMode, engine::render::FogMode::Exponential);
  EXPECT_FLOAT_EQ(settings.fogEndDistance, 90.0f);
  settings = saved;
}

}  // namespace
}  // namespace tarnwell::core::levels
