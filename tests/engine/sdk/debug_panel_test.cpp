/*
 * Drives the debug panel as a user would, by key and by mouse clicks, and reads back the texts and
 * buttons under its root. A fixture container supplies options whose getters, setters and actions
 * touch plain members, so each click can be checked at its target. The panel goes into a UI world,
 * and a tick between showing and clicking lets the UI catch up. Warnings and errors logged
 * meanwhile are collected for the test on failing actions.
 */
#include "engine/sdk/debug_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/backend.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/offscreen.h"

namespace engine::sdk {
namespace {

using ui::testing::UiWorld;

// A ranged int, a read-only float, an action that hides the panel, an action that throws, and
// a member the panel must not show, over two categories.
struct FixtureOptions : DebugOptionContainer {
  double lives = 15;
  double gravity = 9.81;
  int hides = 0;
  DebugPanel* panel = nullptr;

  // Categories are deliberately interleaved (Player, World, Player, World), so the row test can
  // tell grouping by category from plain list order.
  std::vector<DebugOption> DebugOptions() override {
    auto secret = DebugOption::Action("Initialize", "Player", [] {});
    // The option is still handed to the panel; this flag alone keeps it out of the rows and out of
    // the count of 4.
    secret.Browsable = false;
    // With a setter the row gets step buttons; Gravity below has none and so shows a name and a
    // value without steps.
    return {DebugOption::Property(
                "Lives", "Player", DebugOptionKind::Int, 0, 20, [this] { return lives; },
                [this](double v) { lives = v; }),
            DebugOption::Property("Gravity", "World", DebugOptionKind::Float, 0, 100,
                                  [this] { return gravity; }),
            DebugOption::Action("HidePanel", "Player",
                                [this] {
                                  ++hides;
                                  // Hides the panel from inside the click on one of its own
                                  // buttons, so the panel has to cope with being hidden while it
                                  // runs an action.
                                  panel->Hide();
                                }),
            DebugOption::Action("Fail", "World", [] { throw std::runtime_error("option failed"); }),
            secret};
  }
};

// Members are destroyed in reverse order: the log subscription goes before the vector its handler
// fills, and the panel before the world it was built in.
struct DebugPanelTest : ::testing::Test {
  UiWorld ui;
  std::shared_ptr<FixtureOptions> options = std::make_shared<FixtureOptions>();
  std::unique_ptr<DebugPanel> panel;
  std::vector<scene::LogMessage> errors;
  scene::LogSubscription log = scene::SubscribeLog([this](const scene::LogMessage& m) {
    if (m.type != scene::LogType::Log) errors.push_back(m);
  });

  void SetUp() override {
    // Echo is switched for the whole process, so TearDown has to turn it back on for the tests
    // that follow.
    scene::SetLogEcho(false);
    panel = std::make_unique<DebugPanel>(ui.world, &ui.input);
    // The container needs the finished panel for its HidePanel action, so the pointer is set once
    // the panel exists.
    options->panel = panel.get();
    panel->AddOptions(options);
    ui.world.Tick(1.0 / 60.0);
  }
  void TearDown() override { scene::SetLogEcho(true); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& text : panel->Root()->GetComponentsInChildren<ui::Text>()) {
      out.push_back(text->GetText());
    }
    return out;
  }
  // Finds the nth button, counted from 0, whose first text equals the label. The order of the
  // conditions matters: nth drops only on a matching label, so nth = 1 skips one match and returns
  // the second.
  ui::Button* ButtonLabelled(const std::string& label, int nth = 0) const {
    for (const auto& button : panel->Root()->GetComponentsInChildren<ui::Button>()) {
      auto text = button->GetGameObject().GetComponentInChildren<ui::Text>();
      if (text && text->GetText() == label && nth-- == 0) return button.Get();
    }
    return nullptr;
  }
  // Relies on a row's name text being followed directly by its value text, as in "Lives", "15".
  // Writing the bound as i + 1 < size keeps an empty list from wrapping around.
  std::string ValueOf(const std::string& name) const {
    const auto texts = Texts();
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
      if (texts[i] == name) return texts[i + 1];
    }
    return "<none>";
  }
  // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle.
  static glm::vec2 Centre(const scene::Component& c) {
    const auto corners = c.GetComponent<ui::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  void Press(const std::string& label, int nth = 0) {
    ui::Button* button = ButtonLabelled(label, nth);
    // A missing button fails the test here and returns before the pointer is used.
    ASSERT_NE(button, nullptr) << label;
    ui.Click(Centre(*button));
  }
  // Holds the key for one frame and releases it for the next, so that a second call is seen as a
  // new press.
  void PressF1() {
    ui.input.SetButton(DebugPanel::kToggleKey, true);
    ui.input.Update();
    ui.world.Tick(1.0 / 60.0);
    ui.input.SetButton(DebugPanel::kToggleKey, false);
    ui.input.Update();
    ui.world.Tick(1.0 / 60.0);
  }
};

TEST_F(DebugPanelTest, RowsFollowTheCategoriesAndLeaveHiddenMembersOut) {
  EXPECT_EQ(DebugPanel::For(ui.world), panel.get());
  panel->Show();
  const std::vector<std::string> expected = {"Debug", "X",       "Player", "Lives", "15",
                                             "-10",   "-1",      "+1",     "+10",   "HidePanel",
                                             "World", "Gravity", "9.81",   "Fail"};
  EXPECT_EQ(Texts(), expected);
  // Lives, Gravity, HidePanel and Fail count; the hidden Initialize does not.
  EXPECT_EQ(panel->ShownOptionCount(), 4);
  EXPECT_EQ(panel->CategoryCount(), 2);
}

// The panel spans the left third of the screen; the rows sit under the title in order.
TEST_F(DebugPanelTest, ThePanelIsDrawnOverTheLeftThirdWithItsValues) {
  auto backend = tarnwell::tests::OffscreenBackend(800, 600);
  ASSERT_TRUE(backend);
  render::RenderSystem render(ui.world, *backend);
  panel->Show();
  ui.world.Tick(1.0 / 60.0);
  render.RenderFrame();
  const render::Image img = render.Capture();
  int panelPixels = 0, gamePixels = 0, whiteInValue = 0;
  const ui::Text* livesValue = nullptr;
  for (const auto& t : panel->Root()->GetComponentsInChildren<ui::Text>()) {
    if (t->GetText() == "15") livesValue = t.Get();
  }
  ASSERT_NE(livesValue, nullptr);
  const auto c = livesValue->GetComponent<ui::RectTransform>()->GetWorldCorners();
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      // Interface corners count y upwards from the bottom while the image is read from its top
      // row, hence 599 - y.
      const std::uint8_t* p = img.At(x, 599 - y);
      // A pixel is dark when all three channels are below 60. Only brighter ones are counted, so
      // the zero expected beyond the panel relies on a dark, empty background there.
      const bool dark = p[0] < 60 && p[1] < 60 && p[2] < 60;
      (x < 268 ? panelPixels : gamePixels) += dark ? 0 : 1;
      if (x >= c[0].x && x <= c[2].x && y >= c[0].y && y <= c[2].y && p[0] > 200 && p[1] > 200)
        ++whiteInValue;
    }
  }
  EXPECT_GT(panelPixels, 500) << "labels and buttons";
  EXPECT_EQ(gamePixels, 0) << "nothing beyond the panel";
  EXPECT_GT(whiteInValue, 10) << "the value is written in its row";
  EXPECT_LT(c[2].x, 800.0f / 3.0f);
  // The right side is 487: the lower edge of the value has to stay above that height, which holds
  // it to the first rows.
  EXPECT_GT(c[0].y, 600 - 48 - 30 - 34 - 1);
}

// The clamped steps give 15 + 10 = 25, cut to 20, then 21, cut to 20, then 19. ValuesSet reaches 3
// because a step that changes nothing still counts as a set.
TEST_F(DebugPanelTest, StepsClampToTheRangeAndNotificationsRefresh) {
  panel->Show();
  ui.world.Tick(1.0 / 60.0);
  Press("+10");
  EXPECT_EQ(options->lives, 20);
  Press("+1");
  EXPECT_EQ(options->lives, 20);
  Press("-1");
  EXPECT_EQ(options->lives, 19);
  EXPECT_EQ(panel->ValuesSet(), 3);
  // The row shows what it read until the container says the value changed.
  EXPECT_EQ(ValueOf("Lives"), "15");
  options->PropertyChanged.Invoke(*options, "Lives");
  EXPECT_EQ(ValueOf("Lives"), "19");
  // Only the Lives row offers "+1", so a second match would have to come from Gravity.
  EXPECT_EQ(ButtonLabelled("+1", 1), nullptr) << "the read-only value has no steps";
}

TEST_F(DebugPanelTest, F1TogglesAndAHiddenPanelCostsNoDrawing) {
  PressF1();
  EXPECT_TRUE(panel->IsShown());
  ui.world.Tick(1.0 / 60.0);
  EXPECT_FALSE(ui::UISystem::For(ui.world).Drawn().empty());
  PressF1();
  EXPECT_FALSE(panel->IsShown());
  EXPECT_FALSE(panel->Root()->ActiveSelf());
  // The list of drawn items is looked at after another tick, when the UI has handled the now
  // inactive root.
  ui.world.Tick(1.0 / 60.0);
  EXPECT_TRUE(ui::UISystem::For(ui.world).Drawn().empty());
}

// The exception from Fail ends up in the log and does not reach the click. ActionsRun is 1 at the
// end because the action that threw is not counted, only HidePanel.
TEST_F(DebugPanelTest, ActionsRunOnceAndAFailingOneLeavesThePanelUsable) {
  panel->Show();
  ui.world.Tick(1.0 / 60.0);
  Press("Fail");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("option failed"), std::string::npos);
  EXPECT_TRUE(panel->IsShown());
  Press("HidePanel");
  EXPECT_EQ(options->hides, 1);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(panel->ActionsRun(), 1);
  panel->Show();
  ui.world.Tick(1.0 / 60.0);
  Press("X");
  EXPECT_FALSE(panel->IsShown());
}

// The same point is clicked twice. The second click, with the panel hidden, reaches the button and
// so proves that the first was stopped by the panel and not by a wrong position.
TEST_F(DebugPanelTest, AClickOnThePanelMissesTheButtonBeneath) {
  auto rt = UiWorld::Rect(ui.canvas->GetTransform(), {0, 0}, {0, 0}, {100, 300}, {120, 80});
  rt->GetGameObject().AddComponent<ui::Image>();
  int clicks = 0;
  rt->GetGameObject().AddComponent<ui::Button>()->onClick.AddListener([&] { ++clicks; });
  panel->Show();
  ui.world.Tick(1.0 / 60.0);
  ui.Click({100, 300});
  EXPECT_EQ(clicks, 0);
  panel->Hide();
  ui.Click({100, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(DebugPanelTest, AContainerGoneOrRemovedLeavesThePanel) {
  auto other = std::make_shared<FixtureOptions>();
  panel->AddOptions(other);
  EXPECT_EQ(panel->ShownOptionCount(), 8);
  // This drops the test's last reference. The count falling from 8 to 4 shows that the panel does
  // not keep a container alive.
  other.reset();
  EXPECT_EQ(panel->ShownOptionCount(), 4);
  panel->RemoveOptions(*options);
  EXPECT_EQ(panel->ShownOptionCount(), 0);
  panel->Show();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Debug", "X"}));
}

}  // namespace
}  // namespace engine::sdk
