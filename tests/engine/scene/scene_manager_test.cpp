/*
 * Loads and unloads scenes through a fake builder that makes objects from the scene's name, so no
 * scene files are needed. Asynchronous operations wait for a Tick, while LoadScene takes effect
 * before it returns. Marker components write into the log inside FakeScenes, and the builder keeps
 * a pointer to that struct, so every test declares it before the World and thus destroys it after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::scene {
namespace {

class Marker : public Behaviour {
 public:
  // Stays null unless a test or the builder sets it, so both callbacks check it first.
  std::vector<std::string>* out = nullptr;

 protected:
  void Awake() override {
    if (out) out->push_back(GetGameObject().Name() + ".Awake");
  }
  void OnDestroy() override {
    if (out) out->push_back(GetGameObject().Name() + ".OnDestroy");
  }
};

// Builds scenes by name: "Level_<n>" gets n root objects, "Broken" fails.
struct FakeScenes {
  std::vector<std::string> log;
  void Install(World& world) {
    world.Scenes().SetBuilder([this](World& w, Scene scene, const std::string& name) {
      if (name == "Broken") throw std::runtime_error("Broken.scene.json: /objects: damaged");
      // Only the last character counts, so the name must end in a single digit: "Level_2" gives 2
      // objects and "B_0" none.
      const int count = name.back() - '0';
      for (int i = 0; i < count; ++i) {
        // The object is built as a template, and its log is set before it joins the scene.
        auto go = w.CreateTemplate(scene.Name() + "_obj" + std::to_string(i));
        go->AddComponent<Marker>()->out = &log;
        w.AttachToScene(*go, scene);
      }
    });
  }
};

TEST(Scenes, AdditiveLoadCompletesOnALaterFrameAndUnloadDestroysItsObjects) {
  FakeScenes fake;
  World world;
  fake.Install(world);
  world.Scenes().LoadScene("Boot_1");
  auto op = world.Scenes().LoadSceneAsync("Scenes/Level_2", LoadSceneMode::Additive);
  bool completed = false;
  op->OnCompleted([&](AsyncOperation& o) { completed = o.IsDone(); });
  // Until a Tick runs, the operation has done nothing: progress is 0 and only the first scene
  // exists.
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(op->Progress(), 0.0f);
  EXPECT_EQ(world.Scenes().SceneCount(), 1u);
  world.Tick(1.0 / 60);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(op->Progress(), 1.0f);
  ASSERT_EQ(world.Scenes().SceneCount(), 2u);
  // The load asked for "Scenes/Level_2", but the scene is named after the last part of the path.
  Scene level = world.Scenes().GetSceneByName("Level_2");
  ASSERT_TRUE(level.IsLoaded());
  EXPECT_EQ(world.Scenes().GetActiveScene().Name(), "Boot_1") << "additive keeps the active scene";
  auto roots = level.GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->Name(), "Level_2_obj0");
  EXPECT_EQ(roots[0]->GetScene(), level);
  // One object from Boot_1 and two from Level_2, each with one Marker.
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 3u);

  auto unload = world.Scenes().UnloadSceneAsync("Level_2");
  // Unloading waits for the next Tick as well, so the object is still alive here.
  EXPECT_TRUE(roots[0]);
  world.Tick(1.0 / 60);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_TRUE(unload->Error().empty());
  EXPECT_FALSE(roots[0]);
  EXPECT_FALSE(roots[1]);
  EXPECT_FALSE(level.IsLoaded());
  EXPECT_EQ(world.Scenes().SceneCount(), 1u);
  EXPECT_EQ(std::count(fake.log.begin(), fake.log.end(), "Level_2_obj1.OnDestroy"), 1);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);

  // Loading the same level again gives fresh objects.
  world.Scenes().LoadSceneAsync("Level_2");
  world.Tick(1.0 / 60);
  EXPECT_EQ(world.Scenes().GetSceneByName("Level_2").RootCount(), 2u);
}

TEST(Scenes, FailedLoadReportsAndLeavesNothingBehind) {
  FakeScenes fake;
  World world;
  fake.Install(world);
  SetLogEcho(false);
  std::vector<LogMessage> messages;
  auto sub = SubscribeLog([&](const LogMessage& m) { messages.push_back(m); });
  // The builder's exception does not reach the caller. Its text ends up in the operation's Error,
  // and the half-made scene is removed.
  auto op = world.Scenes().LoadSceneAsync("Broken");
  world.Tick(1.0 / 60);
  auto unload = world.Scenes().UnloadSceneAsync("NotLoaded");
  world.Tick(1.0 / 60);
  SetLogEcho(true);
  EXPECT_TRUE(op->IsDone());
  EXPECT_NE(op->Error().find("Broken.scene.json"), std::string::npos);
  EXPECT_EQ(world.Scenes().SceneCount(), 0u);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(unload->Error().empty());
  // One message for the failed load and one for the failed unload.
  EXPECT_EQ(messages.size(), 2u);
}

TEST(Scenes, SingleLoadReplacesAndObjectsGoToTheActiveScene) {
  FakeScenes fake;
  World world;
  fake.Install(world);
  auto loose = GameObject::Create(world, "Loose");  // makes "Untitled"
  EXPECT_EQ(world.Scenes().GetActiveScene().Name(), "Untitled");
  world.Scenes().LoadScene("A_1");
  EXPECT_FALSE(loose);
  EXPECT_EQ(world.Scenes().GetActiveScene().Name(), "A_1");
  // An additive load leaves A_1 active, so B_0 has to be made active before new objects go into
  // it.
  Scene b = world.Scenes().LoadScene("B_0", LoadSceneMode::Additive);
  EXPECT_TRUE(world.Scenes().SetActiveScene(b));
  auto made = GameObject::Create(world, "Made");
  EXPECT_EQ(made->GetScene(), b);
  Scene a = world.Scenes().GetSceneByName("A_1");
  world.Scenes().MoveGameObjectToScene(*made, a);
  EXPECT_EQ(made->GetScene(), a);
  // A_1_obj0 from the builder plus the object just moved in.
  EXPECT_EQ(a.RootCount(), 2u);
  EXPECT_EQ(world.Find("Made"), made);
}

// An object hidden and not saved is in no scene, no search finds it, and it outlives a single
// load until it is destroyed.
TEST(SceneManagerTest, AHiddenUnsavedObjectOutlivesLoadsAndNoSearchFindsIt) {
  FakeScenes fake;  // outlives the world, whose objects log into it as they go
  World world;
  fake.Install(world);
  world.Scenes().LoadScene("Level_1");
  world.Scenes().ProcessPending();
  auto center = GameObject::Create(world, "Center");
  center->AddComponent<Marker>();
  auto child = GameObject::Create(center->GetTransform(), "Child");
  // The flag is refused on a child; it has to be set on the root, and the child then goes along
  // with it.
  EXPECT_THROW(child->SetHideFlags(HideFlags::HideAndDontSave), std::invalid_argument);
  center->SetHideFlags(HideFlags::HideAndDontSave);
  EXPECT_FALSE(center->GetScene().IsValid());
  EXPECT_FALSE(world.Find("Center"));
  // Center carries a Marker too, but only the one from Level_1 is found.
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
  world.Scenes().LoadScene("Level_2");
  world.Scenes().ProcessPending();
  ASSERT_TRUE(center);
  // Level_1's object is gone and Level_2 brought two; Center's Marker is still left out.
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 2u);
  world.DestroyImmediate(*center);
  EXPECT_FALSE(child);
}

}  // namespace
}  // namespace engine::scene
