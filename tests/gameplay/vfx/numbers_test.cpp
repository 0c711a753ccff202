#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include "../ecs_scene_fixture.h"
#include "core/config/game_config.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "core/mono_links/mono_entity.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "gameplay/vfx/number_systems.h"
#include "gameplay/vfx/number_view.h"

namespace {

using namespace tarnwell::core::ecs;
using vfx::NumberView;

// The pickup-number systems, with the spawn system's part played by the test: a request is
// answered with a number object bound to its entity.
class NumbersTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    scene_.GetResources().RegisterLoader<engine::scene::GameObject>(
        {".prefab.json"}, [](const engine::scene::Resources::LoadRequest& request) {
          auto go = request.world.CreateTemplate("Number");
          go->AddComponent<tarnwell::core::ecs::mono_links::MonoEntity>();
          return engine::scene::Ref<engine::scene::Object>(go.Get());
        });
    scene_.GetResources().SetRoot(TARNWELL_ASSETS_DIR "/resources");
    config_.CollectItemNumberPrefab = "Prefabs/UI/CollectItemNumber";
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<vfx::CollectItemNumbersSystem>();
    systems_->Add<vfx::VfxNumbersSystem>();
    systems_->Inject(&config_, &scene_.GetTime(), &scene_);
    systems_->Init();
  }
  void Pickup(int amount, const glm::vec3& at) {
    const int item = NewObjectEntity(at);
    Add<vfx::CollectItemNumberSpawnComp>(item) = {amount, at,
                                                  tarnwell::core::items::ItemType::Money};
  }
  // Serves the spawn requests as the spawn system would: a label with "+{0}" at the place asked.
  void Spawn() {
    auto requests = ecs_.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>().Entities();
    for (int requester : requests) {
      const auto request = Get<common::SpawnPrefabComp>(requester);
      auto go = engine::scene::GameObject::Create(scene_, "Number");
      go->GetTransform().SetPosition(request.Position);
      auto view = go->AddComponent<NumberView>();
      view->text = go->AddComponent<engine::ui::Text>();
      view->format = format_;
      Add<vfx::NumberViewComp>(request.Entity).view = view;
      ecs_.DelEntity(requester);
      shown_.push_back(view);
    }
  }
  void Frame(double seconds) {
    Spawn();
    EcsSceneFixture::Frame(seconds);
  }

  tarnwell::core::configs::GameConfig config_;
  std::string format_ = "+{0}";
  std::vector<engine::scene::Ref<NumberView>> shown_;
};

// 5, 10 and 20 within 0.1 s make one 35 where the last was picked up, 0.2 s after the first; a
// pickup 0.3 s later starts a new number.
TEST_F(NumbersTest, QuickPickupsAddUpIntoOneNumberAtTheLatestPlace) {
  const double step = 1.0 / 60;
  int frames = 0;
  for (const auto& [amount, x] : {std::pair{5, 1.0f}, {10, 2.0f}, {20, 3.0f}}) {
    Pickup(amount, {x, 0, 0});
    for (int i = 0; i < 3; ++i, ++frames) Frame(step);
  }
  while (Count<common::SpawnPrefabComp>() == 0 && frames < 60) {
    Frame(step);
    ++frames;
  }
  EXPECT_NEAR(frames * step, 0.2, 0.02) << "about 0.2 s after the first";
  Frame(step);  // its object appears and is written in its first frame
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0]->text->GetText(), "+35");
  EXPECT_EQ(shown_[0]->GetTransform().Position(), glm::vec3(3, 0, 0));
  EXPECT_EQ(Count<vfx::VfxNumberComp>(), 0) << "written once";
  for (int i = 0; i < 18; ++i) Frame(step);  // 0.3 s later
  Pickup(7, {4, 0, 0});
  for (int i = 0; i < 15; ++i) Frame(step);
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1]->text->GetText(), "+7");
}

// A format that cannot be used shows the number alone, reported once; a missing template is one
// error naming its field.
TEST_F(NumbersTest, BadFormatsAndAMissingTemplateAreReportedOnce) {
  format_ = "+{1}";
  for (int amount : {5, 6}) {
    Pickup(amount, {0, 0, 0});
    for (int i = 0; i < 15; ++i) Frame(1.0 / 60);
  }
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1]->text->GetText(), "6");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("+{1}"), std::string::npos);
  config_.CollectItemNumberPrefab = "Prefabs/UI/Missing";
  for (int amount : {5, 6}) {
    Pickup(amount, {0, 0, 0});
    for (int i = 0; i < 15; ++i) Frame(1.0 / 60);
  }
  EXPECT_EQ(shown_.size(), 2u);
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_NE(errors_[1].find("GameConfig.CollectItemNumberPrefab"), std::string::npos);
}

// Not run by the game: damage numbers over hit characters but the player, and the out-of-ammo
// text following each player while the event is up.
TEST_F(NumbersTest, DamageNumbersAndTheNoAmmoText) {
  config_.DamageNumberPrefab = "Prefabs/UI/CollectItemNumber";
  config_.NoAmmoTextPrefab = "Prefabs/UI/CollectItemNumber";
  systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
  systems_->Add<vfx::DamageNumbersSystem>();
  systems_->Add<vfx::NoAmmoTextSystem>();
  systems_->Inject(&config_, &bus_, &scene_.GetTime(), &scene_);
  systems_->Init();
  const int hit = NewObjectEntity({1, 2, 3});
  Add<vfx::DamageNumberSpawnComp>(hit).Damage = 12.5f;
  const int player = NewObjectEntity({5, 0, 0});
  Add<player::PlayerComp>(player);
  Add<vfx::DamageNumberSpawnComp>(player).Damage = 3;
  Frame(1.0 / 60);
  EXPECT_FALSE(Has<vfx::DamageNumberSpawnComp>(hit));
  EXPECT_TRUE(Has<vfx::DamageNumberSpawnComp>(player)) << "not for the player";
  Frame(1.0 / 60);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0]->text->GetText(), "+12.5");
  EXPECT_EQ(shown_[0]->GetTransform().Position(), glm::vec3(1, 2, 3));
  bus_.NewEventSingleton<events::NoAmmoEvent>();
  Frame(1.0 / 60);
  const auto texts = ecs_.Filter<engine::ecs::Inc<common::CopyTransformComp>>().Entities();
  ASSERT_EQ(texts.size(), 1u);
  const auto& copy = Get<common::CopyTransformComp>(texts[0]);
  EXPECT_EQ(copy.Transform.Get(), &TransformOf(player));
  EXPECT_TRUE(copy.CopyPosition);
}

TEST(NumberView, GeneralFormatAndCompositeFormats) {
  engine::scene::World world;
  world.Scenes().CreateScene("Level");
  auto go = engine::scene::GameObject::Create(world, "Label");
  auto view = go->AddComponent<NumberView>();
  view->text = go->AddComponent<engine::ui::Text>();
  // Whatever the device's language, a point and no grouping.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  struct Case {
    const char* format;
    float number;
    const char* shown;
    bool usable;
  } cases[] = {{"+{0}", 35.0f, "+35", true},   {"", 35.0f, "35", true},
               {"", 2.5f, "2.5", true},        {"", 12500.0f, "12500", true},
               {"{{{0}}}", 3.0f, "{3}", true}, {"+{1}", 35.0f, "35", false},
               {"{0", 35.0f, "35", false}};
  for (const Case& c : cases) {
    view->format = c.format;
    view->UpdateUi(c.number);
    EXPECT_EQ(view->text->GetText(), c.shown) << c.format;
    EXPECT_EQ(view->FormatUsable(), c.usable) << c.format;
  }
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
