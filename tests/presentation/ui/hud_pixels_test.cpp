/*
 * Renders the fixture HUD offscreen and checks the captured pixels, which ties the player's health
 * and money to what reaches the screen. The values are set first, one frame updates the widgets,
 * and then the picture is rendered and captured.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/event_bus/bus_events.h"
#include "engine/render/backend.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "tests/offscreen.h"
#include "tests/presentation/ui/hud_test_fixture.h"

namespace tarnwell::ui {
namespace {

class HudPixels : public testing::HudFixture {};

using tarnwell::tests::Pixel;

// The fixture HUD drawn offscreen: the overlay canvas is the screen in pixels, so the health
// bar spans x 70..470, y 760..800 and its text rect x 70..470, y 640..720.
TEST_F(HudPixels, HalfHealthFillsHalfTheBarAndTheTextsReadBack) {
  auto backend = tarnwell::tests::OffscreenBackend(kWidth, kHeight);
  ASSERT_TRUE(backend);
  engine::render::RenderSystem render(*world_, *backend);
  LoadHud();
  NewPlayer(50, 100);
  bus_->Send(core::ecs::events::HealthChangeEvent{});
  items_->Give(core::items::ItemType::Money, 12500);
  Frames(1);
  EXPECT_EQ(Find<engine::ui::Text>("HpText")->GetText(), "50/100");
  EXPECT_EQ(Find<engine::ui::Text>("MoneyText")->GetText(), "12 500");

  render.RenderFrame();
  const engine::render::Image img = render.Capture();
  for (int x = 72; x < 468; x += 4) {
    const std::uint8_t* p = Pixel(img, x, 780);
    // Half of the 400-pixel bar ends at 70 + 200 = 270. The samples at 268 and 272 match neither
    // branch, which leaves the edge itself unchecked.
    if (x < 268) {
      EXPECT_TRUE(p[0] == 255 && p[1] == 0 && p[2] == 0) << "bar colour at " << x;
    } else if (x > 272) {
      EXPECT_TRUE(p[0] == 0 && p[1] == 0 && p[2] > 90 && p[2] < 115) << "background at " << x;
    }
  }
  int white = 0, whiteOutside = 0, yellow = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* p = Pixel(img, x, y);
      // The text rect widened by one pixel on each side, so a glyph pixel on its border still
      // counts as inside.
      const bool inText = x >= 69 && x <= 471 && y >= 639 && y <= 721;
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
        ++white;
        whiteOutside += inText ? 0 : 1;
      }
      const bool inMoney = x >= 69 && x <= 471 && y >= 139 && y <= 221;
      // Blue separates the two text colours: white needs it above 200 and yellow below 60, so no
      // pixel counts as both.
      if (inMoney && p[0] > 200 && p[1] > 200 && p[2] < 60) ++yellow;
    }
  }
  EXPECT_GT(white, 100) << "the health text is drawn";
  EXPECT_EQ(whiteOutside, 0) << "inside its rect only";
  EXPECT_GT(yellow, 100) << "the money text is drawn";
}

}  // namespace
}  // namespace tarnwell::ui
