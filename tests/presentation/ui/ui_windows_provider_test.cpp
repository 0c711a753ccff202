/*
 * Checks how the windows provider shows, hides, caches and destroys windows, then draws one window
 * offscreen and clicks its button. Each test builds its own fixture world, asks the provider for a
 * window and steps enough frames for the clips to end, because the shown and hidden states are
 * reached only through the animation callbacks. Refs to windows turn false once the window is
 * destroyed, which is how the tests see the end of a hide. Passing false to ShowWindowSafe leaves
 * the other windows alone; by default they are hidden first.
 */
#include "presentation/ui/ui_windows_provider.h"

#include <gtest/gtest.h>

#include "engine/render/backend.h"
#include "engine/render/render_system.h"
#include "engine/scene/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/offscreen.h"
#include "tests/presentation/ui/ui_fixture.h"

namespace tarnwell::ui_system {
namespace {

using testing::FixtureUIWindow;
using testing::Journal;
using testing::OtherUIWindow;
using testing::SubFixtureUIWindow;
using testing::UiFixtureWorld;
using Strings = std::vector<std::string>;

// At 60 frames a second this is 0.33 s, longer than either clip, so one wait ends whichever is
// playing.
constexpr int kShowFrames = 20;  // the show clip is 0.25 s, the hide clip 0.2 s

TEST(UIWindowsProvider, WindowStatesInOrder) {
  UiFixtureWorld ui;
  auto window = ui.Provider().ShowWindowSafe<FixtureUIWindow>();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->IsShowing());
  ui.Frames(kShowFrames);
  EXPECT_FALSE(window->IsShowing());
  ui.Provider().HideWindowSafe<FixtureUIWindow>();
  EXPECT_TRUE(window->IsHiding());
  ui.Frames(kShowFrames);
  EXPECT_FALSE(window);
  EXPECT_EQ(Journal(), (Strings{"showing", "shown", "hiding", "hidden", "destroyed"}));
  EXPECT_TRUE(ui.Provider().CurrentShowingWindows().empty());
  // Hiding a window by its type also drops it from the cache, unlike being hidden by another
  // window's show.
  EXPECT_TRUE(ui.Provider().LoadedWindowsCache().empty());
}

TEST(UIWindowsProvider, InstancesStartInactiveAndTheTemplateKeepsItsFlag) {
  UiFixtureWorld ui;
  auto templ = ui.world->GetResources().Load<FixtureUIWindow>("UISystem/Windows/FixtureUIWindow");
  ASSERT_TRUE(templ);
  // The template is tried both active and inactive: either way the instance must come up active
  // and the template must keep the flag it had.
  for (bool active : {true, false}) {
    templ->GetGameObject().SetActive(active);
    auto window = ui.Provider().ShowWindowSafe<FixtureUIWindow>(false);
    ASSERT_TRUE(window);
    EXPECT_EQ(templ->GetGameObject().ActiveSelf(), active);
    EXPECT_TRUE(window->GetGameObject().ActiveInHierarchy());
    ui.Provider().HideWindowSafe<FixtureUIWindow>();
    ui.Frames(kShowFrames);
  }
}

TEST(UIWindowsProvider, HideOthersHidesTheShowingAndForgetsThem) {
  UiFixtureWorld ui;
  auto a = ui.Provider().ShowWindowSafe<FixtureUIWindow>();
  ui.Frames(kShowFrames);
  auto b = ui.Provider().ShowWindowSafe<OtherUIWindow>();
  EXPECT_TRUE(a->IsHiding());
  ASSERT_EQ(ui.Provider().CurrentShowingWindows().size(), 1u);
  EXPECT_EQ(ui.Provider().CurrentShowingWindows()[0], b);
  ui.Frames(kShowFrames);
  EXPECT_FALSE(a);                                           // destroyed at the end of its hide
  EXPECT_EQ(ui.Provider().LoadedWindowsCache().size(), 2u);  // the gone entry stays
  // Showing A again: its destroyed cache entry counts as absent, a new one is loaded.
  auto again = ui.Provider().ShowWindowSafe<FixtureUIWindow>(false);
  ASSERT_TRUE(again);
  // The three entries are the destroyed first window, the other window and the newly loaded one.
  EXPECT_EQ(ui.Provider().LoadedWindowsCache().size(), 3u);
}

TEST(UIWindowsProvider, ShowingAShowingWindowAgainRestartsOnlyAfterItsShowEnded) {
  UiFixtureWorld ui;
  auto a = ui.Provider().ShowWindowSafe<FixtureUIWindow>(false);
  // Five frames are 0.083 s, about a third of the show clip, so the alpha is caught partway and a
  // restart would be visible.
  ui.Frames(5);
  const float alpha = a->GetComponent<engine::ui::CanvasGroup>()->Alpha();
  ui.Provider().ShowWindowSafe<FixtureUIWindow>(false);
  EXPECT_FLOAT_EQ(a->GetComponent<engine::ui::CanvasGroup>()->Alpha(), alpha);  // not restarted
  ui.Frames(kShowFrames);
  ui.Provider().ShowWindowSafe<FixtureUIWindow>(false);
  // Zero is the first value of the clip, already applied by the call itself without a frame in
  // between.
  EXPECT_FLOAT_EQ(a->GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0.0f);  // played again
  EXPECT_EQ(ui.Provider().CurrentShowingWindows().size(), 1u);
}

TEST(UIWindowsProvider, LookupsAreByExactType) {
  UiFixtureWorld ui;
  auto sub = ui.Provider().ShowWindowSafe<SubFixtureUIWindow>(false);
  ASSERT_TRUE(sub);
  engine::scene::Ref<FixtureUIWindow> found;
  // The derived window is on screen, yet asking for its base type must not find it.
  EXPECT_FALSE(ui.Provider().TryGetShowingWindow(found));
  ui.Provider().HideWindowSafe<FixtureUIWindow>();  // nothing of exactly that type: nothing
  EXPECT_FALSE(sub->IsHiding());
  engine::scene::Ref<SubFixtureUIWindow> exact;
  EXPECT_TRUE(ui.Provider().TryGetShowingWindow(exact));
}

TEST(UIWindowsProvider, AMissingTemplateOrOneWithoutTheTypeIsLogged) {
  UiFixtureWorld ui;
  std::vector<std::string> errors;
  // The subscription is held in a local, so it stays active through both failing calls.
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
  });
  // The resource path is made from the class name, and no template exists under this one.
  class NowhereUIWindow final : public UIWindowBase {};
  EXPECT_FALSE(ui.Provider().ShowWindowSafe<NowhereUIWindow>());
  EXPECT_FALSE(ui.Provider().ShowWindowSafe<testing::BrokenUIWindow>());
  // The second failure may log more than its final message, so the count is only a lower bound and
  // the last entry is the one compared.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Cant find window UISystem/Windows/NowhereUIWindow");
  EXPECT_EQ(errors.back(), "Cant find window UISystem/Windows/BrokenUIWindow");
}

// The mended fault: a show that lands on a hiding window clears IsHiding and plays "Show", so
// the window can be hidden again later and does not stay on screen without hit-testing.
TEST(UIWindowsProvider, AShowDuringAHideReplacesIt) {
  UiFixtureWorld ui;
  auto a = ui.Provider().ShowWindowSafe<FixtureUIWindow>();
  ui.Frames(kShowFrames);
  // Hide-others on the window already showing: Hide, then Show on the same window.
  ui.Provider().ShowWindowSafe<FixtureUIWindow>();
  EXPECT_FALSE(a->IsHiding());
  EXPECT_TRUE(a->IsShowing());
  ui.Frames(kShowFrames);
  EXPECT_FALSE(a->IsShowing());
  EXPECT_TRUE(a->GetComponent<engine::ui::GraphicRaycaster>()->Enabled());
  // A show while its hide runs (hidden by another window's hide-others, so still cached).
  ui.Provider().ShowWindowSafe<OtherUIWindow>();
  // Three frames are 0.05 s of a 0.2 s hide, so the window is still there to be shown again.
  ui.Frames(3);
  EXPECT_TRUE(a->IsHiding());
  // The same instance must come back, taken from the cache instead of loaded anew.
  EXPECT_EQ(ui.Provider().ShowWindowSafe<FixtureUIWindow>(false), a);
  ui.Frames(kShowFrames);
  ASSERT_TRUE(a);
  EXPECT_FALSE(a->IsHiding());
  EXPECT_TRUE(a->GetComponent<engine::ui::GraphicRaycaster>()->Enabled());
  ui.Provider().HideWindowSafe<FixtureUIWindow>();
  ui.Frames(kShowFrames);
  EXPECT_FALSE(a);  // hidden and destroyed, not stuck
}

TEST(UIWindowBase, TheBackKeyReachesTheWindow) {
  UiFixtureWorld ui;
  auto a = ui.Provider().ShowWindowSafe<FixtureUIWindow>();
  // Pressed while the show clip is still running; the key held for one frame must count as one
  // click.
  ui.input.SetButton(engine::input::paths::kKeyboardEscape, true);
  ui.Frames(1);
  ui.input.SetButton(engine::input::paths::kKeyboardEscape, false);
  ui.Frames(1);
  EXPECT_EQ(a->backClicks, 1);
}

// Corner 0 is the bottom left and corner 2 the top right. The size is rounded from the unrounded
// difference, so an edge can be a pixel off: from 10.4 to 20.6 gives x 10 and width 10, ending at
// 20 and not 21. The checks below therefore leave a one-pixel margin.
engine::render::RectInt PixelRect(const engine::ui::RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  return {static_cast<int>(std::lround(c[0].x)), static_cast<int>(std::lround(c[0].y)),
          static_cast<int>(std::lround(c[2].x - c[0].x)),
          static_cast<int>(std::lround(c[2].y - c[0].y))};
}

// Pixel rows of captures run top first; UI points count from the bottom.
const std::uint8_t* Pixel(const engine::render::Image& img, int x, int yUp) {
  // With a height of 960, yUp 0 is row 959 and yUp 959 is row 0.
  return img.At(x, img.height - 1 - yUp);
}

// The fixture window drawn offscreen at two screen sizes; its button clicked for real.
TEST(UIWindowsProvider, TheFixtureWindowDrawsAndClicks) {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}}) {
    UiFixtureWorld ui(w, h);
    auto backend = tarnwell::tests::OffscreenBackend(w, h);
    ASSERT_TRUE(backend);
    engine::render::RenderSystem render(*ui.world, *backend);
    auto window = ui.Provider().ShowWindowSafe<FixtureUIWindow>();
    auto button = window->GetGameObject().GetTransform().Find("Button");
    auto label = window->GetGameObject().GetTransform().Find("Button/Label");
    ASSERT_TRUE(button && label);
    int clicks = 0;
    button->GetGameObject().GetComponent<engine::ui::Button>()->onClick.AddListener(
        [&] { ++clicks; });
    ui.Frames(1);
    // Measured anew on each call, because a rectangle taken during the animation need not match
    // the final one.
    auto rectNow = [&] {
      return PixelRect(*button->GetGameObject().GetComponent<engine::ui::RectTransform>());
    };
    glm::vec2 centre(rectNow().x + rectNow().width / 2, rectNow().y + rectNow().height / 2);
    ui.Click(centre);  // while the window animates: hit-testing is off
    ui.Frames(kShowFrames);
    EXPECT_EQ(clicks, 0);
    const auto buttonRect = rectNow();
    centre = {buttonRect.x + buttonRect.width / 2, buttonRect.y + buttonRect.height / 2};
    // Points count upwards, so this is 20 pixels above the button's top edge.
    ui.Click({centre.x, static_cast<float>(buttonRect.y + buttonRect.height + 20)});  // beside it
    EXPECT_EQ(clicks, 0);
    ui.Click(centre);
    EXPECT_EQ(clicks, 1);
    ui.input.SetValue(engine::input::paths::kMousePosition, {0, 0});  // no hover tint
    ui.Frames(1);

    EXPECT_GT(render.LastFrame().uiDrawCalls, 0);
    const engine::render::Image img = render.Capture();
    const auto textRect =
        PixelRect(*label->GetGameObject().GetComponent<engine::ui::RectTransform>());
    int textPixels = 0, redInside = 0, insideTotal = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = Pixel(img, x, y);
        // One pixel is left out along each edge, where rounding or blending could mix in the
        // background.
        const bool inButton = x >= buttonRect.x + 1 && x < buttonRect.x + buttonRect.width - 1 &&
                              y >= buttonRect.y + 1 && y < buttonRect.y + buttonRect.height - 1;
        const bool inText = x >= textRect.x - 1 && x <= textRect.x + textRect.width &&
                            y >= textRect.y - 1 && y <= textRect.y + textRect.height;
        // The button is pure red with no green at all, so green above 60 can only come from the
        // label.
        if (p[1] > 60) {
          ++textPixels;
          EXPECT_TRUE(inText) << "text pixel at " << x << ", " << y;
        }
        if (inButton && !inText) {
          ++insideTotal;
          redInside += (p[0] == 255 && p[1] == 0 && p[2] == 0) ? 1 : 0;
        }
        if (!inButton && (x < buttonRect.x - 1 || x > buttonRect.x + buttonRect.width ||
                          y < buttonRect.y - 1 || y > buttonRect.y + buttonRect.height)) {
          EXPECT_LT(p[0], 200) << "button colour outside its rect at " << x << ", " << y;
          // Stops at the first stray pixel instead of reporting thousands.
          if (p[0] >= 200) return;
        }
      }
    }
    // Makes sure that a label was drawn at all; without any text the position check above would
    // pass on nothing.
    EXPECT_GT(textPixels, 50);
    EXPECT_EQ(redInside, insideTotal);
  }
}

}  // namespace
}  // namespace tarnwell::ui_system
