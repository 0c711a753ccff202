/*
 * Feeds simulated mouse and touch input through a UiWorld frame by frame and checks which graphic
 * receives it. Input is set first, then the input system updates, then the world ticks, so a click
 * is two frames: press and release. Most cases use a raycast to decide what lies on top, and
 * compare that with the order in which the graphics are drawn. The event list and the text
 * component are checked on their own terms here as well.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

// A 200 x 100 button in the middle of the 800 x 600 screen, so it covers x 300..500 and y
// 250..350. Points such as (400, 300) are on it and (100, 100) is beside it.
struct ButtonFixture : ::testing::Test {
  UiWorld ui;
  scene::Ref<Button> button;
  int clicks = 0;
  void SetUp() override {
    auto rt = UiWorld::Rect(ui.canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                            {200, 100}, "Button");
    rt->GetGameObject().AddComponent<Image>();
    button = rt->GetGameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    ui.world.Tick(1.0 / 60.0);
  }
};

TEST_F(ButtonFixture, AClickOnTheButtonFiresOnceBesideItNever) {
  ui.Click({400, 300});
  EXPECT_EQ(clicks, 1);
  ui.Click({100, 100});
  EXPECT_EQ(clicks, 1);
  // Pressed on it, released beside it: no click.
  ui.Mouse({400, 300}, true);
  ui.Mouse({100, 100}, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui.events->IsPointerOverGameObject());
  // Only the position changes here and the button stays up, so the hover answer follows the
  // pointer without any press.
  ui.Mouse({410, 300}, false);
  EXPECT_TRUE(ui.events->IsPointerOverGameObject());
}

TEST_F(ButtonFixture, DisabledRaycasterGroupsAndInteractableStopClicks) {
  auto raycaster = ui.canvas->GetComponent<GraphicRaycaster>();
  // Each obstacle is lifted before the next one is set, so every blocked click is stopped by one
  // cause alone.
  raycaster->SetEnabled(false);
  ui.Click({400, 300});
  raycaster->SetEnabled(true);
  auto group = button->GetGameObject().AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  ui.Click({400, 300});
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  ui.Click({400, 300});
  // This one check covers three clicks: raycaster off, group not blocking raycasts, and group not
  // interactable.
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  // The same point clicks again once everything is restored, which shows that the zero above did
  // not come from a missed position.
  ui.Click({400, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, ATouchIsAPointerOfItsOwn) {
  // Touches do not go through UiWorld::Mouse, so the input update and the tick are done by hand,
  // in that order. The touch id 3 is also the pointer id asked about below.
  ui.input.TouchDown(3, {400, 300});
  ui.input.Update();
  ui.world.Tick(1.0 / 60.0);
  EXPECT_TRUE(ui.events->IsPointerOverGameObject(3));
  ui.input.TouchUp(3, {400, 300});
  ui.input.Update();
  ui.world.Tick(1.0 / 60.0);
  EXPECT_EQ(clicks, 1);
}

// A nested canvas that overrides sorting draws over its siblings and takes the hit, also when
// it is added at run time.
TEST(Canvas, ANestedSortedCanvasIsOnTop) {
  UiWorld ui;
  // Anchors from 0 to 1 with no extra size stretch all three over the whole canvas. Every one of
  // them is under (400, 300), so only the order decides which comes first.
  auto low = UiWorld::Rect(ui.canvas->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, "Low");
  auto high = UiWorld::Rect(ui.canvas->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, "High");
  auto cover = UiWorld::Rect(ui.canvas->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, "Cover");
  low->GetGameObject().AddComponent<Image>();
  high->GetGameObject().AddComponent<Image>();
  cover->GetGameObject().AddComponent<Image>();
  ui.world.Tick(1.0 / 60.0);
  std::vector<RaycastResult> hits;
  PointerEventData data;
  data.position = {400, 300};
  ui.events->RaycastAll(data, hits);
  ASSERT_FALSE(hits.empty());
  // Among plain siblings the one created last is on top.
  EXPECT_EQ(hits.front().gameObject->Name(), "Cover");

  auto nested = high->GetGameObject().AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(5);
  high->GetGameObject().AddComponent<GraphicRaycaster>();
  ui.world.Tick(1.0 / 60.0);
  ui.events->RaycastAll(data, hits);
  EXPECT_EQ(hits.front().gameObject->Name(), "High");
  const auto& drawn = UISystem::For(ui.world).Drawn();
  // The drawn list runs from back to front, so its last entry must be the graphic that also wins
  // the raycast.
  EXPECT_EQ(drawn.back().graphic->GetGameObject().Name(), "High");

  // Only the Canvas component goes, not its object. The image on High then falls back to its place
  // among the siblings, below Cover.
  scene::Object::DestroyImmediate(scene::Ref<scene::Object>(nested.Get()));
  ui.world.Tick(1.0 / 60.0);
  ui.events->RaycastAll(data, hits);
  EXPECT_EQ(hits.front().gameObject->Name(), "Cover");
}

TEST(UIEvent, ListenersMayRemoveThemselvesWhileItFires) {
  UIEvent<int> event;
  std::vector<int> calls;
  // The listener captures this variable by reference and reads it when it fires. The id is
  // assigned once AddListener returns, so it must be declared beforehand and the event invoked
  // afterwards.
  int self = 0;
  self = event.AddListener([&](int v) {
    calls.push_back(v);
    event.RemoveListener(self);
  });
  event.AddListener([&](int v) {
    calls.push_back(v * 10);
    event.AddListener([&](int w) { calls.push_back(w * 100); });
  });
  event.Invoke(1);
  // The listener added during this call is not run by it, otherwise 100 would follow. Removing the
  // first listener while it runs does not make the second one be skipped.
  EXPECT_EQ(calls, (std::vector<int>{1, 10}));
  calls.clear();
  event.Invoke(2);
  // The first listener is gone, and the one added during the first call now gives 200. The second
  // call adds another, which again has to wait, so 200 appears once.
  EXPECT_EQ(calls, (std::vector<int>{20, 200}));
}

TEST(Text, CountsItsCharactersAndShowsOnlyTheVisibleOnes) {
  UiWorld ui;
  auto rt = UiWorld::Rect(ui.canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40});
  auto text = rt->GetGameObject().AddComponent<Text>();
  text->SetText("Hello");
  text->SetFontSize(20);
  ui.world.Tick(1.0 / 60.0);
  EXPECT_EQ(text->CharacterCount(), 5);
  text->SetMaxVisibleCharacters(2);
  ui.world.Tick(1.0 / 60.0);
  EXPECT_EQ(UISystem::For(ui.world).DrawCallCount(), 1);
  text->SetText("ünïcödé and a line that is far too long to fit in one line of this rectangle");
  text->SetMaxVisibleCharacters(Text::kAllCharacters);
  ui.world.Tick(1.0 / 60.0);
  EXPECT_GT(text->CharacterCount(), 5);
  // The string has 76 characters, so a count below 70 shows that some were dropped.
  EXPECT_LT(text->CharacterCount(), 70);  // lines below the rectangle are dropped
}

}  // namespace
}  // namespace engine::ui

#include "engine/render/camera.h"
#include "engine/render/overlay.h"

namespace engine::ui {
namespace {

// A world-space canvas is drawn with its camera's projection and hit-tested along its rays.
TEST(Canvas, WorldSpaceCanvasesDrawAndHitThroughTheirCamera) {
  UiWorld ui;
  auto camGo = scene::GameObject::Create(ui.world, "Camera");
  // The camera stands 10 units in front of the canvas, which is 4 x 4 world units around the
  // origin.
  camGo->GetTransform().SetPosition({0, 0, -10});
  auto camera = camGo->AddComponent<render::Camera>();
  auto worldCanvas = scene::GameObject::Create(ui.world, "WorldCanvas");
  auto rt = worldCanvas->AddComponent<RectTransform>();
  rt->SetSizeDelta({4, 4});
  auto canvas = worldCanvas->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::WorldSpace);
  canvas->SetWorldCamera(camera);
  worldCanvas->AddComponent<GraphicRaycaster>();
  auto image = UiWorld::Rect(worldCanvas->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, "Panel");
  image->GetGameObject().AddComponent<Image>();
  ui.world.Tick(1.0 / 60.0);
  std::vector<render::OverlayBatch> batches;
  UISystem::For(ui.world).CollectOverlays(800, 600, batches);
  // The screen-space canvas of UiWorld has no graphics and adds no batch, so the single one
  // belongs to the world canvas.
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].depthTest);
  PointerEventData data;
  std::vector<RaycastResult> hits;
  data.position = {400, 300};
  ui.events->RaycastAll(data, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->Name(), "Panel");
  data.position = {10, 10};
  // The vector still holds the hit on Panel, so an empty result also shows that RaycastAll clears
  // what it is given.
  ui.events->RaycastAll(data, hits);
  EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace engine::ui
