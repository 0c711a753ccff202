/*
 * Drives the conversation window as a player would and reads the result back from its object
 * hierarchy. The fixture loads a conversation and runs the time system in the world's Update
 * phase, so the slowed game can be seen in the world's time scale. A test shows the window with
 * ShowDialog, lets phrases type with Seconds, taps to finish or advance them, and compares the
 * Bubbles collected so far, the hints, the pad and the gameplay window. The last test renders the
 * window offscreen and checks the bubbles' pixels.
 */
#include "presentation/cutscenes/dialogs/dialog_screen_ui_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/ecs_systems.h"
#include "engine/render/backend.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/serial/config_asset.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/world/time_system.h"
#include "presentation/cutscenes/cutscene_types.h"
#include "presentation/cutscenes/dialogs/dialog_data.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "tests/offscreen.h"
#include "tests/presentation/ui/windows_world.h"

namespace tarnwell::dialogs::ui {
namespace {

using engine::scene::Ref;
using tarnwell::ui::windows::GamePlayUIWindow;

// The shipped conversation window over the real time system, clicked through the event system.
class DialogScreenUIWindowTest : public tarnwell::ui::windows::testing::WindowsWorld {
 protected:
  void SetUp() override {
    // One test calls SetUp again on the same fixture, so the types are registered only when the
    // registry does not have them yet.
    if (!registry_.Find("DialogScreenUIWindow")) cutscenes::RegisterCutsceneTypes(registry_);
    Open();
    systems_ = std::make_unique<engine::ecs::EcsSystems>(*ecs);
    systems_->Add<core::ecs::time_control::TimeSystem>().Inject(&world_->GetTime());
    systems_->Init();
    timeHook_ =
        world_->Loop().Add(engine::scene::Phase::Update, "time", [this] { systems_->Run(); });
    conversation = engine::serial::LoadConfigAsset<DialogScriptableData>(
                       std::string(TARNWELL_TEST_FIXTURES) + "/dialogs/Dialogs/Neighbour.json")
                       .Dialog;
  }
  void TearDown() override {
    // The hook calls Run on the systems, so it is dropped before they are destroyed.
    timeHook_ = {};
    systems_->Destroy();
  }

  // The parameters are built from the conversation as it is at this moment, so a test that changes
  // it has to do so before the call. With hideOthers false the gameplay window stays up behind the
  // dialog.
  Ref<DialogScreenUIWindow> ShowDialog(bool callPanel, bool hideOthers = true) {
    auto parameters = std::make_shared<DialogScreenUIWindow::WindowParameters>(conversation);
    parameters->ShowCallPanel = callPanel;
    return Provider().ShowWindowSafe<DialogScreenUIWindow>(hideOthers, parameters);
  }
  template <class W>
  Ref<W> Showing() {
    Ref<W> window;
    Provider().TryGetShowingWindow(window);
    return window;
  }
  // The bubbles so far, top first: template name, speaker's name and the text shown.
  struct Bubble {
    std::string kind, name, text;
    bool operator==(const Bubble&) const = default;
  };
  std::vector<Bubble> Bubbles(const Ref<DialogScreenUIWindow>& w) {
    std::vector<Bubble> out;
    for (auto* child : Part(w, "Phone/Screen/Dialogs").GetTransform().Children()) {
      auto* name = child->Find("Bubble/Name");
      auto* text = child->Find("Bubble/Text");
      const auto shown = text->GetGameObject().GetComponent<engine::ui::Text>();
      // The text is cut to the characters typed so far, which makes a half typed phrase compare as
      // its visible part. The max with 0 matters because a negative count cast to size_t would be
      // huge, and substr would then return the whole phrase.
      out.push_back({child->GetGameObject().Name(),
                     name->GetGameObject().GetComponent<engine::ui::Text>()->GetText(),
                     shown->GetText().substr(
                         0, static_cast<std::size_t>(std::max(0, shown->MaxVisibleCharacters())))});
    }
    return out;
  }
  bool Active(const Ref<DialogScreenUIWindow>& w, const char* path) {
    return Part(w, path).ActiveInHierarchy();
  }
  void Tap(const Ref<DialogScreenUIWindow>& w) { Press(Part(w, "Area")); }
  float Scale() { return world_->GetTime().TimeScale(); }

  DialogData conversation;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  engine::scene::PhaseRegistration timeHook_;
};

TEST_F(DialogScreenUIWindowTest, AConversationTypesBubbleByBubbleThenClosesBackToTheGame) {
  auto window = ShowDialog(false);
  EXPECT_FALSE(pad->IsActive());
  EXPECT_FALSE(Active(window, "Phone/Screen/CloseHint"));
  ASSERT_EQ(Bubbles(window).size(), 1u) << "the first phrase types at once";
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Scale(), 0.05f);
  EXPECT_EQ(Bubbles(window), (std::vector<Bubble>{{"PlayerBubble", "Rook", "Hello? Who is this?"}}))
      << "typed on real time while the game is slowed";
  Tap(window);
  // The waits follow the phrase lengths: the first and last have 19 characters and get 1 s, this
  // one has 43 and gets 2 s. Too short a wait would make the next tap finish the phrase instead of
  // advancing.
  Seconds(2.0f);
  Tap(window);
  EXPECT_FALSE(Active(window, "Phone/Screen/CloseHint")) << "the last phrase is still typing";
  Seconds(1.0f);
  EXPECT_TRUE(Active(window, "Phone/Screen/CloseHint"));
  EXPECT_FALSE(Active(window, "Phone/Screen/ContinueHint"));
  EXPECT_EQ(
      Bubbles(window),
      (std::vector<Bubble>{{"PlayerBubble", "Rook", "Hello? Who is this?"},
                           {"NpcBubble", "Mrs Pell", "Your neighbour. Something is in the street."},
                           {"PlayerBubble", "Rook", "I will have a look."}}));
  EXPECT_FALSE(Showing<GamePlayUIWindow>());
  Tap(window);
  // The game is given back at the tap itself, while the window is still playing its hide. Only the
  // time scale is given a second to return.
  EXPECT_TRUE(window->IsHiding());
  EXPECT_TRUE(Showing<GamePlayUIWindow>());
  EXPECT_TRUE(pad->IsActive());
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Scale(), player->baseTimeScale);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DialogScreenUIWindowTest, ATapWhileTypingFinishesThePhraseAndTheLastOneShowsTheCloseHint) {
  auto window = ShowDialog(false);
  Seconds(0.5f);  // shown, the first phrase half typed
  Tap(window);
  ASSERT_EQ(Bubbles(window).size(), 1u) << "finished, not advanced";
  EXPECT_EQ(Bubbles(window)[0].text, "Hello? Who is this?");
  // A phrase that is not left to type out costs two taps, one to bring it in and one to finish it,
  // so four taps cover the second and third phrases.
  for (int i = 0; i < 4; ++i) Tap(window);  // the second in and through, the last in and through
  ASSERT_EQ(Bubbles(window).size(), 3u);
  EXPECT_EQ(Bubbles(window)[2].text, "I will have a look.");
  EXPECT_TRUE(Active(window, "Phone/Screen/CloseHint"));
  Tap(window);
  EXPECT_TRUE(window->IsHiding());
}

TEST_F(DialogScreenUIWindowTest, TheCallPanelIsAnsweredByAnyTapAndLeavesTheGameBehindUntilThen) {
  for (const char* answer : {"Area", "Phone/CallPanel/PhoneButton"}) {
    SCOPED_TRACE(answer);
    // Gives each answer a fresh world. The pairs stay balanced, since gtest has already called
    // SetUp before the first round and calls TearDown after the last.
    TearDown();
    SetUp();
    Provider().ShowWindowSafe<GamePlayUIWindow>(
        std::make_shared<GamePlayUIWindow::WindowParameters>(false));
    Seconds(0.5f);
    // The gameplay window is left showing on purpose, so that its absence after the press can be
    // put down to the answer.
    auto window = ShowDialog(true, false);
    Seconds(0.5f);
    EXPECT_TRUE(Active(window, "Phone/CallPanel"));
    EXPECT_FALSE(Active(window, "Phone/Screen/ContinueHint"));
    EXPECT_TRUE(Bubbles(window).empty());
    EXPECT_TRUE(Showing<GamePlayUIWindow>()) << "behind the call panel";
    Press(Part(window, answer));
    EXPECT_FALSE(Active(window, "Phone/CallPanel"));
    EXPECT_TRUE(Active(window, "Phone/Screen/ContinueHint"));
    EXPECT_EQ(Bubbles(window).size(), 1u);
    EXPECT_FALSE(Showing<GamePlayUIWindow>());
    EXPECT_EQ(Part(window, "Phone/CallPanel/PhoneButton")
                  .GetComponent<engine::ui::Button>()
                  ->onClick.ListenerCount(),
              std::string(answer) == "Area" ? 1 : 0)
        << "the phone's listener goes when it answers, every listener when the window hides";
  }
}

TEST_F(DialogScreenUIWindowTest, NothingToReadShowsTheCloseHintAndTheNextTapCloses) {
  struct Case {
    const char* name;
    std::shared_ptr<tarnwell::ui_system::UIWindowParameters> parameters;
  };
  const Case cases[] = {
      {"other parameters", std::make_shared<tarnwell::ui_system::UIWindowParameters>()},
      {"no phrase", std::make_shared<DialogScreenUIWindow::WindowParameters>(DialogData{})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes the count of one below belong to this case alone.
    errors.clear();
    auto window = Provider().ShowWindowSafe<DialogScreenUIWindow>(true, c.parameters);
    Seconds(1.0f);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Active(window, "Phone/Screen/CloseHint"));
    EXPECT_TRUE(Bubbles(window).empty());
    EXPECT_FALSE(pad->IsActive());
    Tap(window);
    EXPECT_TRUE(window->IsHiding());
    EXPECT_TRUE(pad->IsActive());
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Showing<DialogScreenUIWindow>()) << "gone once its hide has played";
  }
}

TEST_F(DialogScreenUIWindowTest, ASpeakerOutsideTheSpeakersGetsNoNameAndAnError) {
  // Replaced before the window is shown. The first phrase gets its bubble at once, so the error
  // can be checked without waiting.
  conversation.Phrases = {{5, "Who said that?"}};
  auto window = ShowDialog(false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("speaker id 5"), std::string::npos) << errors[0];
  ASSERT_EQ(Bubbles(window).size(), 1u);
  EXPECT_EQ(Bubbles(window)[0].kind, "NpcBubble");
  EXPECT_EQ(Bubbles(window)[0].name, "");
}

using tarnwell::tests::Pixel;

TEST_F(DialogScreenUIWindowTest, OffscreenTwoBubblesInTheirColoursTheSecondBelowWithTheirTexts) {
  auto backend = tarnwell::tests::OffscreenBackend(kWidth, kHeight);
  ASSERT_TRUE(backend);
  engine::render::RenderSystem render(*world_, *backend);
  auto window = ShowDialog(false);
  Seconds(1.0f);
  Tap(window);
  Seconds(2.0f);
  render.RenderFrame();
  const engine::render::Image img = render.Capture();
  struct Seen {
    glm::vec2 min, max;
    int fill = 0, ink = 0;
  };
  std::vector<Seen> seen;
  for (auto* child : Part(window, "Phone/Screen/Dialogs").GetTransform().Children()) {
    const auto c = child->Find("Bubble")
                       ->GetGameObject()
                       .GetComponent<engine::ui::RectTransform>()
                       ->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, which gives the bubble's minimum and maximum.
    Seen s{{c[0].x, c[0].y}, {c[2].x, c[2].y}};
    const glm::vec3 colour = child->GetGameObject().Name() == "PlayerBubble"
                                 ? glm::vec3(56, 133, 250)
                                 : glm::vec3(204, 209, 219);
    // Leaves out a border of 2 pixels on every side so that edge pixels are not counted. The area
    // below subtracts 4 from both sizes for the same reason: a bubble 104 wide is scanned over
    // about 100 columns.
    for (int y = static_cast<int>(s.min.y) + 2; y < static_cast<int>(s.max.y) - 2; ++y) {
      for (int x = static_cast<int>(s.min.x) + 2; x < static_cast<int>(s.max.x) - 2; ++x) {
        const std::uint8_t* p = Pixel(img, x, y);
        const glm::vec3 at(p[0], p[1], p[2]);
        // Distance in RGB on the 0 to 255 scale. A pixel off by 6 in all three channels is 10.4
        // away and counts as fill, one off by 7 is 12.1 away and counts as ink.
        if (glm::length(at - colour) < 12.0f) {
          ++s.fill;
        } else {
          ++s.ink;
        }
      }
    }
    seen.push_back(s);
  }
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) {
    const float area = (s.max.x - s.min.x - 4) * (s.max.y - s.min.y - 4);
    EXPECT_GT(s.fill, area * 0.6f) << "the bubble in its colour";
    EXPECT_GT(s.ink, 100) << "its name and text drawn inside";
  }
  // Screen y grows upwards here, so the lower bubble has the smaller values.
  EXPECT_LT(seen[1].max.y, seen[0].min.y) << "the second bubble below the first";
  EXPECT_GT(seen[0].max.x, seen[1].max.x) << "the player's on the right, the other on the left";
  EXPECT_LT(seen[1].min.x, seen[0].min.x);
}

}  // namespace
}  // namespace tarnwell::dialogs::ui
