/*
 * Builds a scrolling list from a masked viewport, a column layout and a size fitter, and moves it
 * by dragging, by wheel and by setting the position. The layout decides how much content is
 * hidden, and positions are fractions of that hidden part. The buttons in the rows show whether a
 * press was taken as a drag or as a click.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

// A 200 x 200 viewport at the screen's centre (x 300..500, y 200..400) over a column of ten
// 50-high buttons: 500 of content, 300 of it hidden.
struct ScrollFixture : ::testing::Test {
  UiWorld ui;
  scene::Ref<ScrollRect> scroll;
  scene::Ref<RectTransform> content;
  int clicks = 0;

  void SetUp() override {
    auto view = UiWorld::Rect(ui.canvas->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                              {200, 200}, "Viewport");
    view->GetGameObject().AddComponent<Image>()->SetColor(render::Color(0, 0, 0, 0));
    view->GetGameObject().AddComponent<RectMask>();
    content = UiWorld::Rect(view->GetTransform(), {0, 1}, {1, 1}, {0, 0}, {0, 0}, "Content");
    // A pivot on the top edge makes the content grow downwards, so the first row stays at the top
    // of the view.
    content->SetPivot({0.5f, 1.0f});
    auto column = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->childControlWidth = column->childForceExpandWidth = true;
    content->GetGameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
      auto row = UiWorld::Rect(content->GetTransform(), {0, 1}, {0, 1}, {0, 0}, {200, 50}, "Row");
      row->GetGameObject().AddComponent<Image>();
      row->GetGameObject().AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
    scroll = view->GetGameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    // The column and the fitter have to run before the content is 500 high; until then there is
    // nothing to scroll.
    ui.world.Tick(1.0 / 60.0);
  }
  // Press at `from`, move to `to` in steps, release there.
  void Drag(glm::vec2 from, glm::vec2 to) {
    ui.Mouse(from, true);
    // The last step already reaches the target, so the release happens without further movement.
    for (int i = 1; i <= 4; ++i) ui.Mouse(from + (to - from) * (static_cast<float>(i) / 4), true);
    ui.Mouse(to, false);
  }
  void Wheel(float steps, glm::vec2 at = {400, 300}) {
    // The scroll has to be added first, because Mouse updates the input and runs the frame that
    // consumes it.
    ui.input.AddScroll({0, steps});
    ui.Mouse(at, false);
  }
  // The position is 0 with the first row at the top and 1 with the last row at the bottom.
  float Position() const { return scroll->NormalizedPosition().y; }
};

TEST_F(ScrollFixture, ADragMovesTheContentWithThePointerAndStopsAtBothEnds) {
  EXPECT_FLOAT_EQ(Position(), 0.0f);
  Drag({400, 250}, {400, 350});
  EXPECT_NEAR(Position(), 100.0f / 300.0f, 1e-4f);
  EXPECT_EQ(clicks, 0) << "the drag took the press from the row's button";
  // From 100 the first drag of 185 reaches 285, and the second would reach 470 but stops at 300.
  Drag({400, 210}, {400, 395});
  Drag({400, 210}, {400, 395});
  EXPECT_FLOAT_EQ(Position(), 1.0f);
  EXPECT_NEAR(content->GetWorldCorners()[0].y, 200.0f, 1e-3f) << "the last row sits at the bottom";
  // The drag ends below the viewport, so it keeps following the pointer outside the view.
  Drag({400, 395}, {400, 0});
  EXPECT_FLOAT_EQ(Position(), 0.0f);
  EXPECT_NEAR(content->GetWorldCorners()[1].y, 400.0f, 1e-3f) << "the first row sits at the top";
  EXPECT_FLOAT_EQ(content->GetWorldCorners()[0].x, 300.0f) << "no horizontal scrolling";
  ui.Click({400, 300});
  EXPECT_EQ(clicks, 1) << "a press without a move still clicks";
}

TEST_F(ScrollFixture, TheWheelScrollsOverTheViewOnlyAndStopsAtBothEnds) {
  Wheel(-1);
  EXPECT_NEAR(Position(), scroll->scrollSensitivity / 300.0f, 1e-4f);
  Wheel(-1, {100, 300});
  EXPECT_NEAR(Position(), scroll->scrollSensitivity / 300.0f, 1e-4f) << "beside the view";
  // Together with the first step, these 21 steps must exceed the 300 hidden units, while the three
  // steps back must not.
  Wheel(-20);
  EXPECT_FLOAT_EQ(Position(), 1.0f);
  Wheel(3);
  EXPECT_NEAR(Position(), 1.0f - 3 * scroll->scrollSensitivity / 300.0f, 1e-4f);
  Wheel(50);
  EXPECT_FLOAT_EQ(Position(), 0.0f);
}

TEST_F(ScrollFixture, ThePositionIsSetClampedAndRowsCutAwayTakeNoClick) {
  scroll->SetNormalizedPosition(1, 2.0f);
  EXPECT_FLOAT_EQ(Position(), 1.0f);
  ui.world.Tick(1.0 / 60.0);
  // The first row is now 300 above the top: a click where it would be, above the view, misses.
  ui.Click({400, 410});
  // The content now spans y 200..700, so the point is on the row at 400..450, which the mask cuts
  // away.
  EXPECT_EQ(clicks, 0);
  // The last row covers y 200..250 and takes this click.
  ui.Click({400, 225});
  EXPECT_EQ(clicks, 1);
  // Content shorter than the view sits at its top whatever is asked.
  for (int i = 0; i < 8; ++i) content->GetTransform().GetChild(i).GetGameObject().SetActive(false);
  // Two rows are left, 100 high in a view of 200. The tick lets the fitter shrink the content
  // before the position is set.
  ui.world.Tick(1.0 / 60.0);
  scroll->SetNormalizedPosition(1, 1.0f);
  EXPECT_FLOAT_EQ(Position(), 0.0f);
  EXPECT_NEAR(content->GetWorldCorners()[1].y, 400.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
