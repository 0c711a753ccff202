/*
 * Plays pointer input against a radial wheel loaded from a fixture scene and checks its slots,
 * angles, events, animator state and rendered pixels. The fixture's Open builds a world, loads the
 * scene and records the indices of the Selected and PreviewChanged events; the tests then feed the
 * mouse through the input system, one or more frames per step. Eight slots on eight steps of 45
 * degrees are the usual setup. Dragging up makes the target angle negative and moves the selection
 * forward, dragging down does the reverse. Slot indices and item indices wrap separately, so most
 * cases use ten items to tell them apart.
 */
#include "presentation/ui/widgets/radial_item_selector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/render/backend.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"
#include "presentation/ui/ui_types.h"
#include "presentation/ui/widgets/radial_item_view.h"
#include "tests/offscreen.h"

namespace tarnwell::core::ui::elements::radial_item_selector {
namespace {

constexpr int kWidth = 540, kHeight = 960;
// The wheel of tests/fixtures/radial: 600 x 600 in the middle of an unscaled canvas.
constexpr glm::vec2 kCentre(270.0f, 480.0f);

// An item that knows its number.
class NumberData final : public RadialIconData {
 public:
  explicit NumberData(int n) : Number(n) {}
  int Number;
};

// Gives -1 for data of another type and also for null, since a dynamic_cast of a null pointer is
// null.
int NumberOf(const std::shared_ptr<RadialItemData>& data) {
  auto* n = dynamic_cast<NumberData*>(data.get());
  return n ? n->Number : -1;
}

class RadialItemSelectorTest : public ::testing::Test {
 protected:
  RadialItemSelectorTest() {
    // The types must be registered before Open, because loading the scene there creates components
    // from this registry.
    engine::render::Screen::SetSize(kWidth, kHeight);
    engine::ui::RegisterUiTypes(registry);
    engine::anim::RegisterAnimTypes(registry);
    ui_system::RegisterUiSystemTypes(registry);
    Open();
  }
  // A fresh world on the fixture's scene, the wheel's events recorded.
  void Open() {
    // The reference is dropped before the world it points into is destroyed. The input system is a
    // member and survives a reopen, so a case should release the button before the next Open or
    // the new world starts with it held.
    wheel = {};
    world.reset();
    selected.clear();
    previewed.clear();
    engine::scene::WorldOptions options;
    options.assetsRoot = std::string(TARNWELL_TEST_FIXTURES) + "/radial";
    world = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world, registry);
    engine::ui::InstallUiLoaders(*world);
    engine::anim::InstallAnimLoaders(*world);
    engine::ui::UISystem::For(*world).SetInput(&input);
    world->Scenes().LoadScene("Wheel");
    wheel = world->FindObjectOfType<RadialItemSelector>();
    // The wheel gets its first frame before the listeners are added, so anything it raises while
    // starting up is not recorded.
    Frames(1);
    wheel->Selected.AddListener([this](std::shared_ptr<RadialItemData> d, int i) {
      selected.push_back(i);
      // Only numbered items can be compared with the index; tests that use icons pass through here
      // unchecked.
      if (dynamic_cast<NumberData*>(d.get())) {
        EXPECT_EQ(NumberOf(d), i) << "the current view's item goes with the index";
      }
    });
    wheel->PreviewChanged.AddListener(
        [this](std::shared_ptr<RadialItemData>, int i) { previewed.push_back(i); });
  }
  // Turns the log echo back on after a test that switched it off, even if that test stopped at a
  // failed ASSERT.
  ~RadialItemSelectorTest() override { engine::scene::SetLogEcho(true); }

  static RadialItemSelector::Items Numbers(int count) {
    RadialItemSelector::Items items;
    for (int i = 0; i < count; ++i) items.push_back(std::make_shared<NumberData>(i));
    return items;
  }
  std::vector<int> SlotNumbers() const {
    std::vector<int> out;
    for (const auto& slot : wheel->Slots()) out.push_back(NumberOf(slot->DataContext()));
    return out;
  }
  // Sets an editor field while the wheel is off, as the editor would, then turns it on again.
  void SetField(const char* field, const nlohmann::json& value) {
    // Switching off and on makes the wheel take up the new value again; the tests of bad step
    // counts expect their error from this call.
    wheel->GetGameObject().SetActive(false);
    registry.Find("RadialItemSelector")->FindField(field)->read(*wheel, value);
    wheel->GetGameObject().SetActive(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Input is updated before the tick, so the world sees a new pointer state in the same frame.
      // A frame is 1/60 second.
      input.Update();
      world->Tick(1.0 / 60.0);
    }
  }
  // Position and button are set together, so a press or release happens at p and not at the
  // previous position.
  void Pointer(glm::vec2 p, bool down, int frames = 1) {
    input.SetValue(engine::input::paths::kMousePosition, p);
    input.SetButton(engine::input::paths::kMouseLeft, down);
    Frames(frames);
  }
  void Tap(glm::vec2 p) {
    Pointer(p, true);
    Pointer(p, false);
  }
  // Press at the centre, move `dy` up in one step, release there.
  void Drag(float dy) {
    Pointer(kCentre, true);
    Pointer(kCentre + glm::vec2(0.0f, dy), true);
  }
  // Takes the same dy as the drag before it, so the pointer does not move again in the release
  // frame.
  void Release(float dy) { Pointer(kCentre + glm::vec2(0.0f, dy), false); }

  int AnimatorState() const {
    return world->Find("Wheel")
        ->GetComponent<engine::anim::Animator>()
        ->GetCurrentAnimatorStateInfo(0)
        .shortNameHash;
  }
  static int Opened() { return engine::anim::StringToHash("Opened"); }
  // The angle comes back from a quaternion, so it lies within -180 to 180 degrees, while
  // TargetAngle may run past a full turn.
  float RotatorAngle() const {
    const glm::quat q = world->Find("Rotator")->GetTransform().Rotation();
    return glm::degrees(glm::roll(q));
  }

  // Declared before the world and therefore destroyed after it, since the world is installed with
  // a reference to this registry.
  engine::serial::TypeRegistry registry;
  std::unique_ptr<engine::scene::World> world;
  engine::input::InputSystem input;
  engine::scene::Ref<RadialItemSelector> wheel;
  std::vector<int> selected, previewed;
};

TEST_F(RadialItemSelectorTest, SlotsAreFilledRoundTheSelectionWrappingBothWaysWithoutEvents) {
  struct Case {
    int items;
    int selected;
    std::vector<int> slots;  // items shown by slots 0..7, the central slot 0
  };
  // The first half of the steps counts forward from the selection, the rest counts back from it.
  // With ten items and selection 0, slot 3 shows 3, while slot 4 stands for 4 - 8 = -4 and shows
  // 6. With three items the same -4 wraps to 2, so one item fills several slots.
  for (const Case& c : {Case{10, 0, {0, 1, 2, 3, 6, 7, 8, 9}}, Case{3, 0, {0, 1, 2, 0, 2, 0, 1, 2}},
                        Case{10, 9, {9, 0, 1, 2, 5, 6, 7, 8}}}) {
    SCOPED_TRACE(c.items);
    wheel->SetItemsData(Numbers(c.items), c.selected);
    EXPECT_EQ(SlotNumbers(), c.slots);
    EXPECT_EQ(NumberOf(wheel->CurrentView()->DataContext()), c.selected);
  }
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(previewed.empty());
}

TEST_F(RadialItemSelectorTest, AnglesGiveSlotsAndSnapWithTiesAwayFromZero) {
  struct Case {
    float angle;
    int central;
    float nearest;
  };
  // A positive angle turns towards the higher slots: 30 is nearer to 45 than to 0, and one step
  // that way is slot -1, which wraps to 7. Likewise 400 / 45 rounds to 9 steps, giving 405 and -9,
  // again slot 7. On a tie the two methods differ: 22.5 snaps to 45 but still counts as slot 0,
  // while -22.5 gives -45 and slot 1.
  for (const Case& c :
       {Case{0, 0, 0}, Case{22.5f, 0, 45}, Case{-22.5f, 1, -45}, Case{-30, 1, -45}, Case{-20, 0, 0},
        Case{30, 7, 45}, Case{-67.5f, 2, -90}, Case{-70, 2, -90}, Case{400, 7, 405}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(wheel->GetCentralIndex(c.angle), c.central);
    EXPECT_FLOAT_EQ(wheel->GetNearestAngle(c.angle), c.nearest);
  }
  EXPECT_TRUE(RadialItemSelector::IsCycleNext(7, 0, 8));
  EXPECT_TRUE(RadialItemSelector::IsCycleNext(3, 4, 8));
  EXPECT_FALSE(RadialItemSelector::IsCycleNext(3, 5, 8));
  EXPECT_TRUE(RadialItemSelector::IsCyclePrev(0, 7, 8));
  EXPECT_TRUE(RadialItemSelector::IsCyclePrev(4, 3, 8));
  EXPECT_FALSE(RadialItemSelector::IsCyclePrev(5, 3, 8));
}

TEST_F(RadialItemSelectorTest, DragsOfThirtyStepTheSelectionAndSnapOnRelease) {
  struct Case {
    float dy;
    int central;
    int selected;
    float snapped;
  };
  // One unit of drag is one degree. Thirty degrees is past half of a 45 degree step, so the
  // selection has already moved before the release. Going back from item 0 of ten gives item 9 but
  // slot 7 of eight.
  for (const Case& c : {Case{30, 1, 1, -45}, Case{-30, 7, 9, 45}}) {
    SCOPED_TRACE(c.dy);
    Open();
    wheel->SetItemsData(Numbers(10), 0);
    Drag(c.dy);
    EXPECT_FLOAT_EQ(wheel->TargetAngle(), -c.dy);
    EXPECT_EQ(AnimatorState(), Opened()) << "a drag opens at once";
    EXPECT_EQ(previewed, std::vector<int>{c.selected});
    EXPECT_EQ(selected, std::vector<int>{c.selected});
    Release(c.dy);
    EXPECT_FLOAT_EQ(wheel->TargetAngle(), c.snapped);
    EXPECT_EQ(wheel->CentralItemViewIndex(), c.central);
    EXPECT_EQ(wheel->SelectedItemIndex(), c.selected);
    EXPECT_EQ(selected, std::vector<int>{c.selected}) << "the click after the drag is swallowed";
    EXPECT_NE(AnimatorState(), Opened()) << "closed after the drag's release";
  }
}

TEST_F(RadialItemSelectorTest, WithSelectOnEndADragSelectsOnceAtTheRelease) {
  // The field is set first, because SetField switches the wheel off and on, and the items are
  // given to the wheel in its final state.
  SetField("selectOnEnd", true);
  wheel->SetItemsData(Numbers(10), 0);
  Drag(30);
  Pointer(kCentre + glm::vec2(0.0f, 80.0f), true);  // on to the second slot
  EXPECT_EQ(previewed, (std::vector<int>{1, 2}));
  EXPECT_TRUE(selected.empty());
  // The target stands at -80 here; 80 / 45 rounds to 2 steps, hence item 2 and the snap to -90.
  // The intermediate item 1 was previewed but is not selected.
  Release(80);
  EXPECT_EQ(selected, std::vector<int>{2});
  EXPECT_FLOAT_EQ(wheel->TargetAngle(), -90.0f);
}

TEST_F(RadialItemSelectorTest, TapsOutsideTheCentreBandStepOnceAndNeverPreviewOrClose) {
  struct Case {
    float dy;  // from the centre, in units of the wheel's height 600
    int central;
    std::vector<int> selected;
  };
  // Offsets of 0.1 are 60 units and fall inside the centre band; 0.2 is 120 units and falls
  // outside. A tap below the centre steps forward to item 1, one above it steps back to item 9 in
  // slot 7.
  for (const Case& c :
       {Case{-0.1f, 0, {}}, Case{0.1f, 0, {}}, Case{-0.2f, 1, {1}}, Case{0.2f, 7, {9}}}) {
    SCOPED_TRACE(c.dy);
    Open();
    wheel->SetItemsData(Numbers(10), 0);
    Pointer(kCentre + glm::vec2(0.0f, c.dy * 600.0f), true, 10);  // held past the open delay
    EXPECT_EQ(AnimatorState(), Opened());
    Pointer(kCentre + glm::vec2(0.0f, c.dy * 600.0f), false);
    EXPECT_EQ(wheel->CentralItemViewIndex(), c.central);
    EXPECT_EQ(selected, c.selected);
    EXPECT_TRUE(previewed.empty());
    EXPECT_EQ(AnimatorState(), Opened()) << "a tap leaves the wheel open";
  }
}

TEST_F(RadialItemSelectorTest, AShortPressStaysClosedAndTheRotatorEasesOnRealTime) {
  wheel->SetItemsData(Numbers(10), 0);
  world->GetTime().SetTimeScale(0.0f);
  // Five frames are about 0.083 seconds, short of the delay that the ten frames of the tap test
  // outlast. A changed open delay has to stay between the two.
  Pointer(kCentre - glm::vec2(0.0f, 150.0f), true, 5);  // released before the open delay
  Pointer(kCentre - glm::vec2(0.0f, 150.0f), false);
  EXPECT_NE(AnimatorState(), Opened());
  EXPECT_FLOAT_EQ(wheel->TargetAngle(), -45.0f);
  // The target angle jumps to -45 at the release, but the rotator follows over several frames.
  // Sampling after a few frames catches it on the way.
  Frames(3);
  const float early = RotatorAngle();
  EXPECT_LT(early, -5.0f) << "turning with the game's time stopped";
  EXPECT_GT(early, -45.0f) << "eased, not jumped";
  Frames(60);
  EXPECT_NEAR(RotatorAngle(), -45.0f, 0.5f);
  world->GetTime().SetTimeScale(1.0f);
}

TEST_F(RadialItemSelectorTest, WithoutItemsTheWheelTurnsButSelectsNothing) {
  Drag(30);
  Release(30);
  // The drag has snapped to -45, slot 1; the tap below the centre adds a second step, so the
  // central slot is 2 while the item index stays at 0.
  Tap(kCentre - glm::vec2(0.0f, 150.0f));
  EXPECT_EQ(wheel->CentralItemViewIndex(), 2);
  EXPECT_EQ(wheel->SelectedItemIndex(), 0);
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(previewed.empty());
}

TEST_F(RadialItemSelectorTest, ViewsStoreNoneForDataOfAnotherTypeAndRaiseNothing) {
  auto view = world->Find("CurrentItem")->GetComponent<RadialItemView>();
  int updates = 0;
  view->Updated.AddListener([&] { ++updates; });
  auto icon = std::make_shared<RadialIconData>();
  icon->Icon = world->GetResources().Load<engine::ui::Sprite>("Icons/Red");
  view->SetDataContext(icon);
  EXPECT_EQ(updates, 1);
  // The plain base type carries no icon, so the view stores null. It raises no update and leaves
  // the old sprite in place, as the last check shows.
  view->SetDataContext(std::make_shared<RadialItemData>());
  EXPECT_EQ(view->DataContext(), nullptr);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(world->Find("CurrentItem")->GetComponent<engine::ui::Image>()->GetSprite(),
            icon->Icon.Get());
}

TEST_F(RadialItemSelectorTest, BadStepCountsAndSlotCountsAreReported) {
  std::vector<std::string> errors;
  engine::scene::SetLogEcho(false);
  auto log = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
  });
  for (int steps : {0, 361}) {
    SCOPED_TRACE(steps);
    Open();
    wheel->SetItemsData(Numbers(10), 0);
    // Clears what opening and filling the wheel may have logged, so that the count below covers
    // only the switch to the bad step value.
    errors.clear();
    SetField("numberOfAngleSteps", steps);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Wheel"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(std::to_string(steps)), std::string::npos) << errors[0];
    Drag(30);
    Release(30);
    Tap(kCentre - glm::vec2(0.0f, 150.0f));
    // With a rejected step count the wheel ignores drags and taps alike and stays at slot 0 and
    // angle 0.
    EXPECT_EQ(wheel->CentralItemViewIndex(), 0);
    EXPECT_FLOAT_EQ(wheel->TargetAngle(), 0.0f);
    EXPECT_TRUE(selected.empty());
  }
  Open();
  errors.clear();
  SetField("numberOfAngleSteps", 12);
  wheel->SetItemsData(Numbers(20), 0);
  ASSERT_EQ(errors.size(), 1u) << "one error for 8 slots on 12 steps";
  // Twelve steps put the split at 6: slots 0 to 5 show items 0 to 5, and slot 6 stands for 6 - 12
  // = -6, which is item 14 of twenty. The mismatch is reported, yet the slots are still filled.
  EXPECT_EQ(SlotNumbers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 14, 15}));
}

using tarnwell::tests::Pixel;

TEST_F(RadialItemSelectorTest, OffscreenEveryIconStaysUprightAfterATurn) {
  auto backend = tarnwell::tests::OffscreenBackend(kWidth, kHeight);
  ASSERT_TRUE(backend);
  engine::render::RenderSystem render(*world, *backend);
  RadialItemSelector::Items items;
  for (const char* name : {"Icons/Red", "Icons/Green", "Icons/Blue"}) {
    auto icon = std::make_shared<RadialIconData>();
    icon->Icon = world->GetResources().Load<engine::ui::Sprite>(name);
    ASSERT_TRUE(icon->Icon) << name;
    items.push_back(icon);
  }
  wheel->SetItemsData(items, 0);
  // Three steps back: the rotator turns by +135, so an unlocked icon would point down.
  for (int i = 0; i < 3; ++i) Tap(kCentre + glm::vec2(0.0f, 150.0f));
  Frames(60);
  EXPECT_NEAR(RotatorAngle(), 135.0f, 0.5f);
  render.RenderFrame();
  const engine::render::Image img = render.Capture();
  // Slots are reached through their view interface, so the cast to Component is needed to get a
  // position. Being a reference cast, it throws if a slot is not a component.
  for (const auto& slot : wheel->Slots()) {
    const glm::vec3 at = dynamic_cast<engine::scene::Component&>(*slot).GetTransform().Position();
    // An arrow pointing up: its head, twice its stem, in the upper half.
    int upper = 0, lower = 0;
    for (int dy = -28; dy <= 28; ++dy) {
      for (int dx = -28; dx <= 28; ++dx) {
        const std::uint8_t* p =
            Pixel(img, static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        // The brightest channel decides, so red, green and blue icons count alike against the
        // darker background.
        if (std::max({p[0], p[1], p[2]}) > 200) ++(dy > 0 ? upper : lower);
      }
    }
    // An upright arrow has about two bright pixels above for each one below: 200 and 100 give 400
    // > 300. Upside down it is 200 > 600, and sideways, with equal halves, it fails too. The total
    // below guards against a slot that drew next to nothing.
    EXPECT_GT(2 * upper, 3 * lower) << "slot at " << at.x << ", " << at.y;
    EXPECT_GT(upper + lower, 200) << "slot at " << at.x << ", " << at.y;
  }
  // The slot now at the central position (slot 5, on the right) shows item 0 again: red.
  EXPECT_EQ(wheel->CentralItemViewIndex(), 5);
  // Three steps back through three items return to item 0. Checking that blue is low as well as
  // red high rules out a white or pale pixel.
  const std::uint8_t* central = Pixel(img, 270 + 220, 480);
  EXPECT_GT(central[0], 200);
  EXPECT_LT(central[2], 60);
}

}  // namespace
}  // namespace tarnwell::core::ui::elements::radial_item_selector
