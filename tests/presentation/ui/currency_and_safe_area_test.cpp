/*
 * Checks the coin animation and the components that fit UI to the safe area, in a small UI world
 * whose frames the tests advance themselves. The coin tests build a target with start and finish
 * points, wire the animator through its registered fields, then count coins, tweens and
 * deliveries. The safe area tests set a screen of 1080 by 2400 with an unsafe strip at each end
 * and compare the resulting anchors and offsets. Objects are set up while inactive where a
 * component must not run before its fields are set.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui/currency_animator.h"
#include "presentation/ui/safe_area.h"
#include "tests/presentation/ui/ui_fixture.h"

namespace tarnwell::ui_system {
namespace {

using engine::scene::Ref;
using testing::UiFixtureWorld;

// Both anchors are the same point, so the size delta is the real size, 50 by 50. A caller that
// wants a stretched rect changes the anchors and the delta afterwards.
Ref<engine::ui::RectTransform> Child(engine::scene::Transform& parent, const char* name,
                                     glm::vec2 anchor, glm::vec2 position) {
  auto go = engine::scene::GameObject::Create(parent, name);
  auto rt = go->AddComponent<engine::ui::RectTransform>();
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetSizeDelta({50, 50});
  rt->SetAnchoredPosition(position);
  return rt;
}

struct CurrencyTest : ::testing::Test {
  UiFixtureWorld ui;
  Ref<CurrencyAnimator> animator;
  Ref<engine::ui::RectTransform> target;
  engine::serial::TypeRegistry& registry = ui.registry;

  // Fills the animator's fields by their registered names, the way a scene file would, with
  // numbers 1 to 3 standing for the objects. Has to be called before animator or target is used.
  void Make(float radius, float multiplier) {
    auto root = ui.world->Find("UIRoot");
    target = Child(root->GetTransform(), "Coins", {0, 0}, {0, 0});
    // Stretched over the whole root, so the anchors of Start and Finish are fractions of the full
    // screen.
    target->SetAnchorMax({1, 1});
    target->SetSizeDelta({0, 0});
    auto start = Child(target->GetTransform(), "Start", {0.5f, 0.2f}, {0, 0});
    auto finish = Child(target->GetTransform(), "Finish", {0.9f, 0.9f}, {0, 0});
    animator = root->AddComponent<CurrencyAnimator>();
    engine::serial::ReadContext ctx(*ui.world, "test");
    ctx.Define(1, Ref<engine::scene::Object>(target.Get()));
    ctx.Define(2, Ref<engine::scene::Object>(start.Get()));
    ctx.Define(3, Ref<engine::scene::Object>(finish.Get()));
    // The reads below turn {"ref", n} into objects through the context in scope, so it has to stay
    // alive until the last of them.
    engine::serial::ReadContext::Scope scope(ctx);
    const auto* type = registry.Find("CurrencyAnimator");
    type->FindField("targetObject")->read(*animator, {{"ref", 1}});
    type->FindField("CurrencyStart")->read(*animator, {{"ref", 2}});
    type->FindField("CurrencyFinish")->read(*animator, {{"ref", 3}});
    type->FindField("CurrencySpawnRadius")->read(*animator, radius);
    type->FindField("CurrencySpawnDurationMultiplier")->read(*animator, multiplier);
    type->FindField("CurrencyAnimationDuration")->read(*animator, 0.5f);
    ui.Frames(1);
  }
  // Start and Finish are the first two children, so coins begin at index 2. The count is unsigned
  // and would wrap if called before Make has added both.
  std::size_t Coins() const { return target->GetTransform().ChildCount() - 2; }
};

TEST_F(CurrencyTest, CoinsArePooledAndEachDeliveryReported) {
  Make(100.0f, 1.0f);
  animator->PlayCurrency(0);
  EXPECT_EQ(Coins(), 0u);
  int delivered = 0;
  animator->PlayCurrency(10, [&] { ++delivered; });
  EXPECT_EQ(Coins(), 10u);
  // A search from position 0 only that must return 0: the name has to begin with "Image_".
  EXPECT_EQ(target->GetTransform().GetChild(2).GetGameObject().Name().rfind("Image_", 0), 0u);
  ui.Frames(70);
  EXPECT_EQ(delivered, 10);
  EXPECT_EQ(animator->PoolSize(), 10u);
  animator->PlayCurrency(10, [&] { ++delivered; });
  EXPECT_EQ(Coins(), 10u);  // all from the pool
  ui.Frames(70);
  EXPECT_EQ(delivered, 20);
  // Each coin takes two tweens, a burst and a flight: 2 plays of 10 coins make 40. The count
  // includes finished tweens, as all 20 deliveries are over by now.
  EXPECT_EQ(animator->TweenCount(), 40u);
}

TEST_F(CurrencyTest, RadiusAndMultiplierZero) {
  Make(0.0f, 0.0f);
  // The start point measured in the target's space, the same space as a coin's anchored position,
  // so the two can be compared directly.
  const glm::vec2 start =
      CurrencyAnimator::PositionRelative(*target->GetTransform()
                                              .Find("Start")
                                              ->GetGameObject()
                                              .GetComponent<engine::ui::RectTransform>(),
                                         *target);
  // With radius 0 the burst has nowhere to go and with multiplier 0 it takes no time, which leaves
  // the coin exactly on the start point.
  animator->PlayCurrency(3);
  ui.Frames(1);  // the bursts end at once, in place, and the flights are under way
  auto coin =
      target->GetTransform().GetChild(2).GetGameObject().GetComponent<engine::ui::RectTransform>();
  EXPECT_EQ(coin->AnchoredPosition(), start);
  EXPECT_EQ(animator->TweenCount(), 6u);
  ui.Frames(1);
  EXPECT_NE(coin->AnchoredPosition(), start);
}

TEST_F(CurrencyTest, NoDeliveryAfterTheAnimatorOrACoinIsDestroyed) {
  Make(100.0f, 1.0f);
  int delivered = 0;
  animator->PlayCurrency(2, [&] { ++delivered; });
  // Child 2 is the first of the two coins, so one delivery is left to come.
  engine::scene::Object::DestroyImmediate(
      Ref<engine::scene::Object>(&target->GetTransform().GetChild(2).GetGameObject()));
  ui.Frames(70);
  EXPECT_EQ(delivered, 1);
  animator->PlayCurrency(3, [&] { ++delivered; });
  // Destroyed with three coins still on their way; the count has to stay at the 1 from before.
  engine::scene::Object::DestroyImmediate(Ref<engine::scene::Object>(animator.Get()));
  ui.Frames(70);
  EXPECT_EQ(delivered, 1);
}

struct SafeAreaTest : ::testing::Test {
  UiFixtureWorld ui{1080, 2400};
  // Builds a stretched object with a fitter and returns it already fitted. The safe area starts at
  // 100 and is 2200 high, so it ends at 2300 of 2400 pixels: the anchors become 100/2400 = 0.04167
  // and 2300/2400 = 0.95833.
  Ref<SafeAreaFitter> Fitter(glm::vec2 minRestriction = {0, 1}, bool ignoreBottom = false) {
    engine::ui::UISystem::For(*ui.world).SetSafeArea(engine::ui::Rect{0, 100, 1080, 2200});
    auto root = ui.world->Find("UIRoot");
    // The screen in pixels: the fixture's scaler is switched to constant pixel size.
    root->GetComponent<engine::ui::CanvasScaler>()->SetUiScaleMode(
        engine::ui::ScaleMode::ConstantPixelSize);
    auto go = engine::scene::GameObject::Create(root->GetTransform(), "Safe");
    // A component of this kind refreshes as soon as it is added to an active object, which here
    // would be before its fields are set.
    go->SetActive(false);
    auto rt = go->AddComponent<engine::ui::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto fitter = go->AddComponent<SafeAreaFitter>();
    fitter->minAnchorRestriction = minRestriction;
    fitter->ignoreBottom = ignoreBottom;
    go->SetActive(true);
    return fitter;
  }
};

TEST_F(SafeAreaTest, FitsTheAnchorsToTheSafeArea) {
  // A y restriction of 1 lets the lower anchor of 0.04167 through, while 0 holds it at 0, the same
  // result as ignoring the bottom. The upper anchor is not affected by either.
  struct Case {
    glm::vec2 restriction;
    bool ignoreBottom;
    glm::vec2 min, max;
  } cases[] = {
      {{0, 1}, false, {0, 0.04167f}, {1, 0.95833f}},
      {{0, 1}, true, {0, 0}, {1, 0.95833f}},
      {{0, 0}, false, {0, 0}, {1, 0.95833f}},
  };
  for (const Case& c : cases) {
    auto fitter = Fitter(c.restriction, c.ignoreBottom);
    const auto& rt = fitter->GetRectTransform();
    EXPECT_NEAR(rt.AnchorMin().x, c.min.x, 1e-4f);
    EXPECT_NEAR(rt.AnchorMin().y, c.min.y, 1e-4f);
    EXPECT_NEAR(rt.AnchorMax().x, c.max.x, 1e-4f);
    EXPECT_NEAR(rt.AnchorMax().y, c.max.y, 1e-4f);
  }
}

TEST_F(SafeAreaTest, TheCompensatorWorksFromItsFirstLayout) {
  auto fitter = Fitter();  // fitted to 2200 of the 2400 pixels
  ui.Frames(1);
  auto go = engine::scene::GameObject::Create(fitter->GetTransform(), "Background");
  go->SetActive(false);
  auto rt = go->AddComponent<engine::ui::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  auto compensator = go->AddComponent<SafeAreaCompensator>();
  compensator->safeAreaFitter = fitter;
  go->SetActive(true);
  EXPECT_NEAR(fitter->GetRectTransform().GetRect().height, 2200.0f, 0.5f);
  // The background is a child of the fitted area and would be 2200 high; the 200 pixels lost to
  // both strips are given back through its offset.
  EXPECT_NEAR(rt->OffsetMax().y, 200.0f, 0.5f);
  fitter->Refresh();
  fitter->Refresh();
  EXPECT_NEAR(rt->OffsetMax().y, 200.0f, 0.5f);  // from the first layout, not added up
}

// Counts the calls the base class makes to Refresh and does no fitting of its own.
struct CountingFitter : SafeAreaBaseBehaviour {
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
};

TEST_F(SafeAreaTest, SizeChangesInOneFrameMakeOneRefreshTheNextFrame) {
  auto go = engine::scene::GameObject::Create(ui.world->Find("UIRoot")->GetTransform(), "F");
  go->AddComponent<engine::ui::RectTransform>();
  auto f = go->AddComponent<CountingFitter>();
  EXPECT_EQ(f->refreshes, 1);  // when created
  ui.Frames(1);
  // A size change only marks the component, however often it comes. The next frame does one
  // refresh and clears the mark, so the three idle frames at the end add nothing.
  f->OnRectTransformDimensionsChange();
  f->OnRectTransformDimensionsChange();
  f->OnRectTransformDimensionsChange();
  EXPECT_EQ(f->refreshes, 1);
  ui.Frames(1);
  EXPECT_EQ(f->refreshes, 2);
  ui.Frames(3);
  EXPECT_EQ(f->refreshes, 2);
}

// Makes its own world and leaves the canvas scaler as it is; the anchors are fractions of the
// screen, so they match those of the fitter above.
TEST(UISafeArea, AnchorsToTheSafeAreaOnce) {
  UiFixtureWorld ui(1080, 2400);
  engine::ui::UISystem::For(*ui.world).SetSafeArea(engine::ui::Rect{0, 100, 1080, 2200});
  auto go = engine::scene::GameObject::Create(ui.world->Find("UIRoot")->GetTransform(), "S");
  go->SetActive(false);
  auto rt = go->AddComponent<engine::ui::RectTransform>();
  go->AddComponent<UISafeArea>();
  go->SetActive(true);
  EXPECT_NEAR(rt->AnchorMin().y, 0.04167f, 1e-4f);
  EXPECT_NEAR(rt->AnchorMax().y, 0.95833f, 1e-4f);
}

}  // namespace
}  // namespace tarnwell::ui_system
