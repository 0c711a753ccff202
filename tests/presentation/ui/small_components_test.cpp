/*
 * Tests small UI components by putting them on a target that lies on top of the fixture's screen
 * and then moving the mouse, clicking or ticking frames. Target supplies the canvas, raycaster and
 * image that pointer events need; SetField and Link fill the fields an editor would set, plain
 * values and object references respectively. Callbacks count or record what the component raises,
 * so the tests check when an event comes as well as that it comes. The scaler test needs no input
 * and runs on a bare world.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "presentation/ui/adaptive_canvas_scaler.h"
#include "presentation/ui/elements/animated_button.h"
#include "presentation/ui/elements/event_system_dispatcher.h"
#include "presentation/ui/elements/text_type_writer_effect.h"
#include "presentation/ui/ui_buttons.h"
#include "tests/presentation/ui/ui_fixture.h"

namespace tarnwell::ui_system {
namespace {

using testing::UiFixtureWorld;

// A full-screen overlay canvas of its own, drawn over the fixture's root, with one target.
struct Target {
  // Refers to an object in the world passed to the constructor, so a Target is only of use while
  // that world exists.
  engine::scene::Ref<engine::scene::GameObject> go;
  explicit Target(engine::scene::World& world) {
    auto canvasObject = engine::scene::GameObject::Create(world, "TopCanvas");
    canvasObject->AddComponent<engine::ui::RectTransform>();
    // The higher sorting order lets the target win the raycast over anything the fixture's root
    // has at the same point.
    canvasObject->AddComponent<engine::ui::Canvas>()->SetSortingOrder(10);
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    go = engine::scene::GameObject::Create(canvasObject->GetTransform(), "Target");
    auto rt = go->AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({200, 200});
    // The image gives the raycaster a graphic to hit; a bare RectTransform would not receive the
    // pointer.
    go->AddComponent<engine::ui::Image>();
  }
};

// Opens no ReadContext, so it suits plain values. A field that holds a reference has to go through
// Link.
void SetField(engine::serial::TypeRegistry& registry, const char* type, engine::scene::Component& c,
              const char* field, const nlohmann::json& value) {
  registry.Find(type)->FindField(field)->read(c, value);
}

// Sets a reference field as the editor would.
void Link(UiFixtureWorld& ui, const char* type, engine::scene::Component& c, const char* field,
          engine::scene::Object& target) {
  // Id 1 is bound to the target only inside this context, and the value passed below names the
  // same id. The scope must stay open until SetField has returned.
  engine::serial::ReadContext ctx(*ui.world, "test");
  ctx.Define(1, engine::scene::Ref<engine::scene::Object>(&target));
  engine::serial::ReadContext::Scope scope(ctx);
  SetField(ui.registry, type, c, field, {{"ref", 1}});
}

TEST(AdaptiveCanvasScaler, MatchFollowsTheAspectRatio) {
  struct Case {
    int w, h;
    float match;
  } cases[] = {
      {1080, 1920, 1.0f}, {1080, 2340, 0.01f}, {1536, 2048, 1.0f},
      {1920, 1080, 1.0f}, {2340, 1080, 0.01f}, {2048, 1536, 1.0f},
  };
  engine::scene::World world;
  auto go = engine::scene::GameObject::Create(world, "Canvas");
  go->AddComponent<engine::ui::RectTransform>();
  go->AddComponent<engine::ui::Canvas>();
  auto scaler = go->AddComponent<AdaptiveCanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
  scaler->a_WidthHeightMatchValueByAspectData = {1.78f, 1.0f};
  scaler->b_WidthHeightMatchValueByAspectData = {2.17f, 0.0f};
  // The ratio is the long side over the short one, so portrait and landscape give the same match.
  // For 2340 / 1080 = 2.167 the value between the two points is (2.17 - 2.167) / (2.17 - 1.78),
  // about 0.01. 2048 / 1536 = 1.33 lies below the first point and keeps its value of 1.
  for (const Case& c : cases) {
    // The match is worked out during layout, so it has to be read after this call.
    engine::ui::UISystem::For(world).UpdateLayout(c.w, c.h);
    EXPECT_NEAR(scaler->MatchWidthOrHeight(), c.match, 0.02f) << c.w << " x " << c.h;
  }
}

TEST(UIButtonPointerDownClick, FiresWhenPressedNotWhenReleased) {
  UiFixtureWorld ui;
  Target target(*ui.world);
  auto button = target.go->AddComponent<UIButtonPointerDownClick>();
  int clicks = 0;
  button->ButtonClicked.AddListener([&] { ++clicks; });
  ui.Frames(1);
  ui.Mouse({270, 480}, true);
  // The click is counted while the button is still down; the release afterwards must not add
  // another.
  EXPECT_EQ(clicks, 1);
  ui.Mouse({270, 480}, false);
  EXPECT_EQ(clicks, 1);
}

TEST(AnimatedButton, TwoQuickClicksMakeOneClickAtTheAnimationsEnd) {
  UiFixtureWorld ui;
  Target target(*ui.world);
  // The clip's event calls its function by name, so the spelling here has to match the button's
  // method letter for letter. If it does not, the click never completes and the button stays
  // blocked.
  auto controller = engine::anim::ReadController(*ui.world, nlohmann::json::parse(R"({
    "layers": [{"states": [{"name": "Idle"}, {"name": "Click", "clip": {"length": 0.2,
      "events": [{"time": 0.2, "function": "OnClickAnimationCompletedCallbeck"}]}}]}]})"),
                                                 "Button.controller.json");
  auto animator = target.go->AddComponent<engine::anim::Animator>();
  animator->SetController(controller.get());
  auto button = target.go->AddComponent<core::ui::elements::AnimatedButton>();
  Link(ui, "AnimatedButton", *button, "animator", *animator);
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ui.Frames(1);
  ui.Click({270, 480});
  EXPECT_TRUE(button->IsBlocked());
  EXPECT_EQ(clicks, 0);  // only at the animation's end
  // Arrives while the button is blocked, so it is dropped and not queued: the total after the
  // animation is 1.
  ui.Click({270, 480});  // a second click while the first animates
  ui.Frames(15);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsBlocked());
}

TEST(TextTypeWriterEffect, ShowsOneMoreCharacterEachDelayThenAll) {
  UiFixtureWorld ui;
  Target target(*ui.world);
  auto text = target.go->AddComponent<engine::ui::Text>();
  auto writer = target.go->AddComponent<tarnwell::ui::TextTypeWriterEffect>();
  Link(ui, "TextTypeWriterEffect", *writer, "_text", *text);
  struct Case {
    float start, delay;
    // With no start delay Play itself shows the first character, and each frame adds one. For the
    // five letters of "Hello" the last step sets kAllCharacters instead of 5. In the second case
    // nothing shows during the start delay, and a delay of 0 then reveals the whole text at once.
    std::vector<int> visible;  // after Play, then after each frame
  } cases[] = {
      {0.0f, 1.0f / 60.0f, {1, 2, 3, 4, engine::ui::Text::kAllCharacters}},
      {1.0f / 60.0f, 0.0f, {0, engine::ui::Text::kAllCharacters}},
  };
  for (const Case& c : cases) {
    SetField(ui.registry, "TextTypeWriterEffect", *writer, "_delayBeforeStart", c.start);
    SetField(ui.registry, "TextTypeWriterEffect", *writer, "_delay", c.delay);
    int completed = 0;
    ui.Frames(1);
    writer->Play("Hello", [&] { ++completed; });
    std::vector<int> seen{text->MaxVisibleCharacters()};
    // The limit of ten entries ends the loop if typing does not stop, so a fault shows up as a
    // failed comparison and not as a hang.
    while (writer->IsTyping() && seen.size() < 10) {
      ui.Frames(1);
      seen.push_back(text->MaxVisibleCharacters());
    }
    EXPECT_EQ(seen, c.visible);
    EXPECT_EQ(completed, 1);
  }
  // Typing goes on at time scale 0: its waits are real time.
  ui.world->GetTime().SetTimeScale(0.0f);
  // The fields still hold the last case's values, so the wait under test here is the start delay.
  // A null callback is allowed.
  writer->Play("Hi there", nullptr);
  ui.Frames(30);
  EXPECT_FALSE(writer->IsTyping());
}

TEST(EventSystemDispatcher, LosingFocusReleasesAHeldButton) {
  UiFixtureWorld ui;
  Target target(*ui.world);
  target.go->AddComponent<engine::ui::Button>();
  auto hold = target.go->AddComponent<UIHoldButton>();
  std::vector<bool> held;
  hold->ButtonHeld.AddListener([&](bool h) { held.push_back(h); });
  common::EventSystemDispatcher::Create(*ui.world);
  // The second call must not produce a second dispatcher, nor a second release in the list checked
  // below.
  common::EventSystemDispatcher::Create(*ui.world);  // once per run
  ui.Frames(1);
  ui.Mouse({270, 480}, true);
  EXPECT_TRUE(hold->IsHolding());
  // No frame is ticked between this call and the checks, so the release has to be sent at once.
  engine::ui::UISystem::For(*ui.world).SetApplicationFocused(false);
  EXPECT_EQ(held, (std::vector<bool>{true, false}));
  EXPECT_FALSE(hold->IsHolding());
  // The dispatcher lives on a hidden object that outlives scene loads.
  EXPECT_FALSE(ui.world->Find("EventSystemDispatcher"));
  ui.world->Scenes().LoadScene("UiRoot");
  // Loading a scene replaces the ordinary objects, but the dispatcher is still there afterwards.
  EXPECT_NE(common::EventSystemDispatcher::Instance(), nullptr);
}

}  // namespace
}  // namespace tarnwell::ui_system

#include "engine/scene/log.h"
#include "engine/ui/sprite.h"
#include "presentation/ui/elements/image_alpha_hit_threshold.h"

namespace tarnwell::ui_system {
namespace {

// The fixture sprite is opaque on its left half and clear on its right half.
TEST(ImageAlphaHitThreshold, TouchesPassThroughClearPixels) {
  UiFixtureWorld ui;
  Target target(*ui.world);
  // Target has already added this image; the test gives it a sprite and links the threshold to the
  // same component.
  auto image = target.go->GetComponent<engine::ui::Image>();
  image->SetSprite(ui.world->GetResources().Load<engine::ui::Sprite>("UI/HalfCoin"));
  ASSERT_TRUE(image->GetSprite());
  auto threshold = target.go->AddComponent<tarnwell::ui::ImageAlphaHitThreshold>();
  Link(ui, "ImageAlphaHitThreshold", *threshold, "_image", *image);
  ui.Frames(1);
  auto* events = engine::ui::EventSystem::Current(*ui.world);
  // The target spans x from 170 to 370, with the sprite's edge at 270: 230 lies on the opaque half
  // and 310 on the clear one. Only hovering is tested, so the button stays up.
  ui.Mouse({230, 480}, false);  // left half of the 200-wide target at the screen's centre
  EXPECT_TRUE(events->IsPointerOverGameObject());
  ui.Mouse({310, 480}, false);
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST(Image, ASpriteThatDoesNotLoadIsAnErrorAndDrawsNothing) {
  // Each path gets a world of its own, so errors and draw calls from the first cannot count for
  // the second.
  for (const char* path : {"UI/Missing", "UI/Broken"}) {
    UiFixtureWorld ui;
    std::vector<std::string> errors;
    auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
      if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
    });
    auto canvas = engine::scene::GameObject::Create(*ui.world, "C");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    auto go = engine::scene::GameObject::Create(canvas->GetTransform(), "Icon");
    // The object stays off until its sprite field is read, so the image first becomes active with
    // the bad path already set.
    go->SetActive(false);
    go->AddComponent<engine::ui::RectTransform>();
    auto image = go->AddComponent<engine::ui::Image>();
    ui.registry.Find("Image")->FindField("sprite")->read(*image, path);
    go->SetActive(true);
    ui.Frames(1);
    ASSERT_FALSE(errors.empty()) << path;
    // Only the last error has to name the path; earlier ones are allowed.
    EXPECT_NE(errors.back().find(path), std::string::npos) << errors.back();
    // The count is taken for the world's whole UI, so the fixture's own scene must draw nothing
    // for this to hold.
    EXPECT_EQ(engine::ui::UISystem::For(*ui.world).DrawCallCount(), 0) << path;
  }
}

}  // namespace
}  // namespace tarnwell::ui_system
