/*
 * Checks rectangular masks from three sides: the clip rectangles in the draw commands, the pixels
 * of an offscreen frame, and the clicks that get through. All of them place masks around the
 * centre of an 800 x 600 screen, so a 200 x 100 mask covers x 300..500 and y 250..350. What a mask
 * hides must be neither drawn nor clickable, and the three views have to agree on where its edge
 * lies.
 */
#include "engine/ui/rect_mask.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/backend.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/offscreen.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

constexpr glm::vec2 kCenter{0.5f, 0.5f};

// The clip of every draw command of the overlays; none when nothing is drawn.
std::vector<std::optional<render::RectInt>> Clips(UiWorld& ui) {
  std::vector<render::OverlayBatch> batches;
  UISystem::For(ui.world).CollectOverlays(800, 600, batches);
  std::vector<std::optional<render::RectInt>> out;
  for (const auto& b : batches) {
    for (const auto& c : b.list->commands) {
      // A command without a clip is kept as an empty optional, so unclipped drawing can be told
      // apart from no drawing at all.
      out.push_back(c.clip ? std::optional(c.clipRect) : std::nullopt);
    }
  }
  return out;
}

// One arrangement of an outer mask and an optional inner one. Without an inner mask innerSize is
// ignored and a plain 2000 x 2000 rectangle takes its place.
struct ClipCase {
  const char* name;
  glm::vec2 outerPosition, outerSize;
  bool innerMask;
  glm::vec2 innerPosition, innerSize;       // relative to the outer mask's centre
  std::optional<render::RectInt> expected;  // none: nothing drawn
};

TEST(RectMask, ClipsToTheOverlapOfItsMasksAndTheScreen) {
  // In "nested" the inner mask covers x 350..450 and y 150..450, and its overlap with the outer
  // one is 100 x 100 at (350, 250). In "half off the screen" the mask covers x 700..900 and the
  // screen cuts it at 800, which leaves a width of 100. An empty overlap must draw nothing rather
  // than give a clip of zero size.
  const ClipCase cases[] = {
      {"one mask", {0, 0}, {200, 100}, false, {0, 0}, {0, 0}, render::RectInt{300, 250, 200, 100}},
      {"nested", {0, 0}, {200, 100}, true, {0, 0}, {100, 300}, render::RectInt{350, 250, 100, 100}},
      {"nested, apart", {0, 0}, {200, 100}, true, {300, 0}, {100, 100}, std::nullopt},
      {"empty mask", {0, 0}, {0, 100}, false, {0, 0}, {0, 0}, std::nullopt},
      {"half off the screen",
       {400, 0},
       {200, 100},
       false,
       {0, 0},
       {0, 0},
       render::RectInt{700, 250, 100, 100}},
      {"off the screen", {600, 0}, {200, 100}, false, {0, 0}, {0, 0}, std::nullopt},
  };
  for (const ClipCase& c : cases) {
    UiWorld ui;
    auto outer =
        UiWorld::Rect(ui.canvas->GetTransform(), kCenter, kCenter, c.outerPosition, c.outerSize);
    outer->GetGameObject().AddComponent<RectMask>();
    auto inner = UiWorld::Rect(outer->GetTransform(), kCenter, kCenter, c.innerPosition,
                               c.innerMask ? c.innerSize : glm::vec2(2000, 2000));
    if (c.innerMask) inner->GetGameObject().AddComponent<RectMask>();
    // The fill is 2000 larger than its parent each way, so its own edges never limit the result
    // and the clip alone does.
    UiWorld::Rect(inner->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {2000, 2000}, "Fill")
        ->GetGameObject()
        .AddComponent<Image>();
    // No tick has run in this world, so CollectOverlays itself has to pick up the rectangles just
    // built.
    const auto clips = Clips(ui);
    if (!c.expected) {
      EXPECT_TRUE(clips.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(clips.size(), 1u) << c.name;
    // This has to come before the dereference below. A failed ASSERT leaves the whole test, so
    // later cases are not run.
    ASSERT_TRUE(clips[0].has_value()) << c.name;
    const render::RectInt& r = *clips[0];
    // Compared as vectors, a mismatch prints all four numbers of both rectangles.
    EXPECT_EQ((std::vector{r.x, r.y, r.width, r.height}),
              (std::vector{c.expected->x, c.expected->y, c.expected->width, c.expected->height}))
        << c.name;
  }
}

// A red square twice the mask's size, drawn offscreen: red stops at the mask's edge.
TEST(RectMask, AMaskedChildIsCutAtTheMasksEdge) {
  UiWorld ui;
  auto backend = tarnwell::tests::OffscreenBackend(800, 600);
  ASSERT_TRUE(backend);
  // Built from the world and the backend and declared after both, so it is destroyed before them.
  render::RenderSystem render(ui.world, *backend);
  auto mask = UiWorld::Rect(ui.canvas->GetTransform(), kCenter, kCenter, {0, 0}, {200, 100});
  mask->GetGameObject().AddComponent<RectMask>();
  auto square = UiWorld::Rect(mask->GetTransform(), kCenter, kCenter, {0, 0}, {400, 200});
  square->GetGameObject().AddComponent<Image>()->SetColor(render::Color(1, 0, 0, 1));
  ui.world.Tick(1.0 / 60.0);
  render.RenderFrame();
  const render::Image img = render.Capture();
  auto red = [&](int x, int y) {
    // The test counts y upwards while the image counts rows from the top, so y 250 is read from
    // row 349. The thresholds leave room for small differences in colour.
    const std::uint8_t* p = img.At(x, 600 - 1 - y);
    return p[0] > 200 && p[1] < 50;
  };
  // The mask spans x 300..500, y 250..350; the square x 200..600, y 200..400.
  EXPECT_TRUE(red(300, 300));
  EXPECT_TRUE(red(499, 300));
  EXPECT_TRUE(red(400, 250));
  EXPECT_TRUE(red(400, 349));
  // The edges are half open: 300 and 499 are the first and last red columns, 299 and 500 the first
  // ones outside. The rows behave the same at 250 and 349.
  EXPECT_FALSE(red(299, 300));
  EXPECT_FALSE(red(500, 300));
  EXPECT_FALSE(red(400, 249));
  EXPECT_FALSE(red(400, 350));
}

TEST(RectMask, WhatItCutsAwayTakesNoClick) {
  UiWorld ui;
  auto mask = UiWorld::Rect(ui.canvas->GetTransform(), kCenter, kCenter, {0, 0}, {200, 100});
  mask->GetGameObject().AddComponent<RectMask>();
  // A button reaching past the mask's right edge (x 500) to 600.
  auto rt = UiWorld::Rect(mask->GetTransform(), kCenter, kCenter, {100, 0}, {200, 100});
  rt->GetGameObject().AddComponent<Image>();
  int clicks = 0;
  rt->GetGameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  ui.world.Tick(1.0 / 60.0);
  ui.Click({450, 300});
  EXPECT_EQ(clicks, 1);
  // This point is on the button's rectangle, x 400..600, but outside the mask, so only the mask
  // can stop the click.
  ui.Click({550, 300});
  EXPECT_EQ(clicks, 1) << "beyond the mask the button is cut away";
  mask->GetGameObject().GetComponent<RectMask>()->SetEnabled(false);
  ui.world.Tick(1.0 / 60.0);
  ui.Click({550, 300});
  EXPECT_EQ(clicks, 2) << "without the mask it is whole";
}

}  // namespace
}  // namespace engine::ui
