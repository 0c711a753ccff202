/*
 * Checks how a rectangle is solved from anchors, position, size and pivot, and how the result
 * reacts to changes from outside. The first cases compare local rectangles and world corners, then
 * edit offsets, anchors and the transform directly. Later ones let the screen size or a layout
 * group drive the rectangles, which takes effect in a tick. Direct edits are read back without
 * one.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_util.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

// The canvas covers the 800 x 600 screen; each case a child's rectangle and its world corners.
TEST(RectTransform, SolvesTheRectangleFromTheParentsRectangle) {
  // The size is added to the span between the anchors, and the local rectangle is measured from
  // the pivot, here the centre. In the third case 800 - 20 gives 780 and 600 - 40 gives 560, so
  // the lower left corner is at (10, 20). In the last the anchors span 0 by 300 and the size adds
  // 20 by 0.
  struct Case {
    glm::vec2 anchorMin, anchorMax, position, size;
    Rect local;
    glm::vec2 worldMin;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {350, 275}},
      {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {-400, -300, 800, 600}, {0, 0}},
      {{0, 0}, {1, 1}, {0, 0}, {-20, -40}, {-390, -280, 780, 560}, {10, 20}},
      {{0, 1}, {0, 1}, {60, -30}, {120, 60}, {-60, -30, 120, 60}, {0, 540}},
      {{1, 0}, {1, 0.5f}, {-10, 0}, {20, 0}, {-10, -150, 20, 300}, {780, 0}},
  };
  UiWorld ui;
  ui.world.Tick(1.0 / 60.0);
  for (const Case& c : cases) {
    auto rt =
        UiWorld::Rect(ui.canvas->GetTransform(), c.anchorMin, c.anchorMax, c.position, c.size);
    // The child was created after the only tick, so its rectangle must be right as soon as it is
    // asked for.
    EXPECT_EQ(rt->GetRect(), c.local);
    const auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.worldMin.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.worldMin.y, 1e-3f);
  }
}

TEST(RectTransform, OffsetsAnchorsKeepingPositionAndScreenPoints) {
  UiWorld ui;
  ui.world.Tick(1.0 / 60.0);
  auto rt =
      UiWorld::Rect(ui.canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50});
  rt->SetOffsetMin({-100, -50});  // left and bottom edges move out
  // Around the centre anchor the rectangle ran from (-40, -5) to (60, 45). Moving only the minimum
  // to (-100, -50) gives 160 x 95.
  EXPECT_EQ(rt->GetRect().Size(), glm::vec2(160, 95));
  EXPECT_EQ(rt->OffsetMin(), glm::vec2(-100, -50));
  const auto before = rt->GetWorldCorners();
  // The anchors change from a point to the full parent, so the offsets must be recomputed for the
  // corners to stay put.
  rt->SetAnchorsKeepingPosition({0, 0}, {1, 1});
  const auto after = rt->GetWorldCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(before[i].x, after[i].x, 1e-3f);
    EXPECT_NEAR(before[i].y, after[i].y, 1e-3f);
  }
  glm::vec2 local;
  // With no camera, screen points are taken as world points. The rectangle covers x 300..460 and y
  // 250..345, so (400, 300) lies in it.
  ASSERT_TRUE(rect_utility::ScreenPointToLocalPointInRectangle(*rt, {400, 300}, nullptr, local));
  EXPECT_TRUE(
      rect_utility::RectangleContainsScreenPoint(*rt, before[0] + glm::vec3(1, 1, 0), nullptr));
  EXPECT_FALSE(rect_utility::RectangleContainsScreenPoint(*rt, {799, 599}, nullptr));
  EXPECT_EQ(rect_utility::WorldToScreenPoint(nullptr, {5, 6, 7}), glm::vec2(5, 6));
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
  UiWorld ui;
  ui.world.Tick(1.0 / 60.0);
  auto rt = UiWorld::Rect(ui.canvas->GetTransform(), {0, 0}, {0, 0}, {10, 10}, {10, 10});
  rt->GetTransform().SetPosition({100, 100, 0});
  // The anchor is the parent's lower left corner at the world origin, so world position and
  // anchored position are the same numbers.
  EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(100, 100));
}

// Counts the callbacks, so a test can tell one notification from none or several.
struct SizeListener : UIBehaviour {
  int changes = 0;
  void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST(RectTransform, ScreenResizesReachTheDimensionCallbackAndAZeroScreenChangesNothing) {
  UiWorld ui;
  auto rt = UiWorld::Rect(ui.canvas->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto listener = rt->GetGameObject().AddComponent<SizeListener>();
  ui.world.Tick(1.0 / 60.0);
  // Getting its first layout does not count as a change of size.
  EXPECT_EQ(listener->changes, 0);
  render::Screen::SetSize(1080, 2400);
  ui.world.Tick(1.0 / 60.0);
  EXPECT_EQ(listener->changes, 1);
  EXPECT_EQ(rt->GetRect().Size(), glm::vec2(1080, 2400));
  // The screen size is static and stays at zero after this test; the constructor of the next
  // UiWorld sets it again.
  render::Screen::SetSize(0, 0);  // minimised
  ui.world.Tick(1.0 / 60.0);
  EXPECT_EQ(listener->changes, 1);
  EXPECT_EQ(rt->GetRect().Size(), glm::vec2(1080, 2400));
}

}  // namespace
}  // namespace engine::ui

#include "engine/ui/layout.h"

namespace engine::ui {
namespace {

// A list filled at run time: the column stacks its rows under its padding, and the fitter
// grows the list to hold them.
TEST(LayoutGroup, AColumnStacksRowsAndTheFitterGrowsTheList) {
  testing::UiWorld ui;
  auto list = testing::UiWorld::Rect(ui.canvas->GetTransform(), {0, 1}, {0, 1}, {0, 0}, {300, 10});
  // With anchor and pivot both at the top left, the list grows downwards and its top stays at y
  // 600.
  list->SetPivot({0, 1});
  auto group = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 5, 5};
  group->spacing = 4;
  auto fitter = list->GetGameObject().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  std::vector<scene::Ref<RectTransform>> rows;
  for (int i = 0; i < 3; ++i) {
    // The rows start out centred, so their final places can only come from the layout group.
    rows.push_back(testing::UiWorld::Rect(list->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                          {100, 20}));
  }
  ui.world.Tick(1.0 / 60.0);
  EXPECT_FLOAT_EQ(list->GetRect().height, 5 + 20 * 3 + 4 * 2 + 5);
  for (int i = 0; i < 3; ++i) {
    const auto corners = rows[static_cast<std::size_t>(i)]->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 10.0f, 1e-3f);                      // top-left x
    // A row takes 20 plus a spacing of 4, so the tops are at 595, 571 and 547.
    EXPECT_NEAR(corners[1].y, 600.0f - 5.0f - 24.0f * i, 1e-3f);  // top-left y
  }
}

}  // namespace
}  // namespace engine::ui
