/*
 * Runs tutorial highlights in a real UI world with simulated mouse input, and in one test renders
 * a frame to check pixels. A highlight raises its element's canvas above a shared, counted fade
 * screen and can add an arrow. Setup, animation and undoing are spread over frames, so the tests
 * step the world between an action and its check. Most of the checks concern undoing: what a
 * highlight added must go, and what the element had before must return.
 */
#include "presentation/tutorial/element_highlighter.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/services/service_locator.h"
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
#include "engine/tasks/world_tasks.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"
#include "presentation/tutorial/element_manager.h"
#include "presentation/tutorial/elements.h"
#include "presentation/tutorial/tutorial_types.h"
#include "tests/offscreen.h"

namespace tarnwell::tutorial {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;

constexpr int kWidth = 540, kHeight = 960;

// An overlay canvas over the screen with a full-screen button behind a 100 x 60 button in the
// middle, on the shipped arrow and fade resources.
class HighlighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::ServiceLocator::Clear();
    core::ServiceLocator::Reg(std::make_shared<ElementManager>());
    engine::render::Screen::SetSize(kWidth, kHeight);
    // The types are registered before the registry is installed in the world, and the loaders are
    // in place before the first object is created.
    engine::ui::RegisterUiTypes(registry_);
    engine::tween::RegisterTweenTypes(registry_);
    RegisterTutorialTypes(registry_);
    engine::scene::WorldOptions options;
    options.assetsRoot = TARNWELL_ASSETS_DIR;
    world_ = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world_, registry_);
    engine::ui::InstallUiLoaders(*world_);
    tasks_ = engine::tasks::AttachScheduler(*world_);
    engine::ui::UISystem::For(*world_).SetInput(&input_);
    GameObject::Create(*world_, "EventSystem")->AddComponent<engine::ui::EventSystem>();
    root_ = GameObject::Create(*world_, "Root");
    root_->AddComponent<engine::ui::RectTransform>();
    root_->AddComponent<engine::ui::Canvas>();
    root_->AddComponent<engine::ui::GraphicRaycaster>();
    // Anchors from 0 to 1 with no extra size stretch this button over the whole parent. It is
    // created before Target, so it is the earlier sibling and is drawn behind it.
    back_ = Button(*root_, "Back", {0, 0}, {1, 1}, {0, 0});
    target_ = Button(*root_, "Target", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60});
    Frames(1);
  }
  void TearDown() override {
    // The fade's count lives for the run; a test leaves none behind.
    while (HighlighterFadeScreen::RefCount() > 0) HighlighterFadeScreen::Unuse();
    // The scheduler's registration is let go while its world still exists. The services are
    // cleared last, so objects destroyed with the world can still reach them.
    tasks_ = {};
    world_.reset();
    core::ServiceLocator::Clear();
  }

  Ref<GameObject> Button(GameObject& parent, const char* name, glm::vec2 aMin, glm::vec2 aMax,
                         glm::vec2 size) {
    auto go = GameObject::Create(parent.GetTransform(), name);
    auto rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin(aMin);
    rect->SetAnchorMax(aMax);
    rect->SetSizeDelta(size);
    go->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 1});
    auto button = go->AddComponent<engine::ui::Button>();
    // The name is copied into the listener, which can outlive the pointer passed in.
    button->onClick.AddListener([this, n = std::string(name)] { clicks_.push_back(n); });
    return go;
  }
  // The options are set right after the component is added, before another frame runs.
  Ref<ElementHighlighter> Highlight(GameObject& go, bool fade = true,
                                    ArrowAlignment align = ArrowAlignment::Top) {
    auto h = go.AddComponent<ElementHighlighter>();
    h->Alignment = align;
    h->FadeBackground = fade;
    return h;
  }
  // Input is updated before the tick, so a value set by a test is seen in that same frame. Thirty
  // frames make half a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      input_.Update();
      world_->Tick(1.0 / 60.0);
    }
  }
  // Press and release get a frame each, so the UI sees both changes; a click needs the pair.
  void Click(glm::vec2 p) {
    for (bool down : {true, false}) {
      input_.SetValue(engine::input::paths::kMousePosition, p);
      input_.SetButton(engine::input::paths::kMouseLeft, down);
      Frames(1);
    }
  }
  static float FadeAlpha() {
    auto fade = HighlighterFadeScreen::Instance();
    return fade ? fade->_image->GetColor().a : 0.0f;
  }

  engine::serial::TypeRegistry registry_;
  std::unique_ptr<engine::scene::World> world_;
  engine::scene::PhaseRegistration tasks_;
  // The UI system holds a pointer to this, and TearDown destroys the world before the fixture's
  // members go.
  engine::input::InputSystem input_;
  Ref<GameObject> root_, back_, target_;
  std::vector<std::string> clicks_;
};

TEST_F(HighlighterTest, TheFadeIsSharedAndCounted) {
  auto a = Highlight(*target_);
  auto b = Highlight(*back_);
  Frames(1);
  EXPECT_EQ(HighlighterFadeScreen::RefCount(), 2);
  Frames(15);
  EXPECT_GT(FadeAlpha(), 0.2f);
  EXPECT_LT(FadeAlpha(), 0.5f);  // half way through its 0.5 s
  // That makes 36 frames, or 0.6 s, which is past the end of the 0.5 s fade.
  Frames(20);
  EXPECT_FLOAT_EQ(FadeAlpha(), 0.6f);
  EXPECT_TRUE(HighlighterFadeScreen::Instance()->_image->RaycastTarget());
  a->Dispose();
  // One user remains, so the fade must hold. Forty frames are about 0.67 s, long enough for a
  // wrong fade-out to show.
  Frames(40);
  EXPECT_FLOAT_EQ(FadeAlpha(), 0.6f);
  b->Dispose();
  Frames(40);
  EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
  // An invisible screen that still took raycasts would block every click beneath it.
  EXPECT_FALSE(HighlighterFadeScreen::Instance()->_image->RaycastTarget());
  // The count must stop at zero. At -1, the next Use would only bring it back to 0.
  HighlighterFadeScreen::Unuse();  // one more than used
  EXPECT_EQ(HighlighterFadeScreen::RefCount(), 0);
  HighlighterFadeScreen::Use(*world_);
  Frames(40);
  EXPECT_FLOAT_EQ(FadeAlpha(), 0.6f);
}

TEST_F(HighlighterTest, TheCanvasComesBackAsItWasAndNestedHighlightsStack) {
  auto own = target_->AddComponent<engine::ui::Canvas>();
  // A value other than the default shows that the old order is restored and not merely reset.
  own->SetSortingOrder(5);
  auto child = Button(*target_, "Child", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20});
  auto outer = Highlight(*target_, false);
  auto inner = Highlight(*child, false);
  Frames(1);
  EXPECT_TRUE(own->OverrideSorting());
  // Highlights that are live together get rising orders, 1001 then 1002, so the nested one lies on
  // top.
  EXPECT_EQ(own->SortingOrder(), 1001);
  EXPECT_EQ(own->AdditionalShaderChannels() & 7, 7);
  // The child had no canvas, so the highlight adds one and must later remove it, whereas the
  // parent's own canvas has to survive.
  auto added = child->GetComponent<engine::ui::Canvas>();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->SortingOrder(), 1002);
  // The outer highlight goes first, so restoring must not depend on last-in, first-out order.
  outer->Dispose();
  inner->Dispose();
  EXPECT_EQ(own->SortingOrder(), 1001);  // the sorting goes a frame after the effects
  Frames(2);
  EXPECT_FALSE(own->OverrideSorting());
  EXPECT_EQ(own->SortingOrder(), 5);
  EXPECT_FALSE(child->GetComponent<engine::ui::Canvas>());
  EXPECT_FALSE(child->GetComponent<engine::ui::GraphicRaycaster>());
  EXPECT_FALSE(target_->GetComponent<ElementHighlighter>());
}

TEST_F(HighlighterTest, TheArrowSitsHalfTheElementsSizeOut) {
  for (auto [align, radius] :
       {std::pair{ArrowAlignment::Top, 30.0f}, {ArrowAlignment::Left, 50.0f}}) {
    auto h = Highlight(*target_, false, align);
    Frames(1);
    ASSERT_TRUE(h->Arrow());
    EXPECT_EQ(&h->Arrow()->GetTransform().Parent()->GetGameObject(), target_.Get());
    // The target is 100 x 60, so the top arrow sits 60 / 2 = 30 out and the left one 100 / 2 = 50.
    // Both distances are read from y.
    EXPECT_FLOAT_EQ(h->Arrow()->_offsetTransform->AnchoredPosition().y, radius);
    h->Dispose();
    // Gives the disposed highlight time to leave before the next one is added to the same element.
    Frames(3);
  }
}

TEST_F(HighlighterTest, DisposingEarlyOrSwitchedOffUndoesOnlyWhatWasDone) {
  // This highlight holds one use of the fade, so a count other than 1 below means another
  // highlight took or left a use that was not its own.
  auto kept = Highlight(*back_);
  Frames(1);
  // Disposed before its start: another highlight's fade stays, the element's own canvas stays.
  auto own = target_->AddComponent<engine::ui::Canvas>();
  auto early = Highlight(*target_);
  // No frame has run yet, so this highlight has nothing to give back.
  early->Dispose();
  Frames(2);
  EXPECT_EQ(HighlighterFadeScreen::RefCount(), 1);
  EXPECT_TRUE(target_->GetComponent<engine::ui::Canvas>());
  EXPECT_FALSE(target_->GetComponent<ElementHighlighter>());
  // Switched off between the two steps: the canvas is restored at once.
  auto late = Highlight(*target_);
  Frames(1);
  EXPECT_EQ(own->SortingOrder(), 1001);
  late->Dispose();
  // Undoing the sorting normally waits for a later frame. Switching the object off ends that wait,
  // so the checks follow without stepping the world.
  target_->SetActive(false);
  EXPECT_FALSE(own->OverrideSorting());
  EXPECT_EQ(own->SortingOrder(), 0);
  EXPECT_EQ(HighlighterFadeScreen::RefCount(), 1);
  kept->Dispose();
}

TEST_F(HighlighterTest, TheLiftedElementTakesClicksAboveTheDimmedScreen) {
  auto backend = tarnwell::tests::OffscreenBackend(kWidth, kHeight);
  ASSERT_TRUE(backend);
  engine::render::RenderSystem render(*world_, *backend);
  auto h = Highlight(*target_, true);
  // Switched off before the first frame, which keeps the arrow out of the rendered picture.
  h->ShowArrow = false;
  Frames(40);
  render.RenderFrame();
  const engine::render::Image img = render.Capture();
  // The centre lies inside the target; (40, 40) is covered only by the back button and the fade.
  const std::uint8_t* lifted = img.At(kWidth / 2, kHeight / 2);
  const std::uint8_t* dimmed = img.At(40, 40);
  EXPECT_GT(lifted[0], 250);
  // White under a 0.6 black cover keeps 0.4 of its value, 255 * 0.4 = 102, give or take 6.
  EXPECT_NEAR(dimmed[0], 255 * 0.4, 6);  // white under 60 % black

  Click({kWidth / 2.0f, kHeight / 2.0f});
  Click({40.0f, 40.0f});
  // The second click lands on the fade, so the back button must not hear it.
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Target"}));
  h->Dispose();
  Frames(40);
  Click({40.0f, 40.0f});
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Target", "Back"}));
}

TEST_F(HighlighterTest, AButtonElementWithoutItsButtonSaysSoAndDoesNothing) {
  std::vector<std::string> errors;
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
  });
  auto go = GameObject::Create(root_->GetTransform(), "Bare");
  go->AddComponent<engine::ui::RectTransform>();
  auto element = go->AddComponent<ButtonElement>();
  Frames(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("object 'Bare' has no button"), std::string::npos) << errors[0];
  // No id was set, so the element goes by its path in the hierarchy.
  EXPECT_EQ(element->Id(), "Root/Bare");
  element->SetLocked(true);
  // Without a button there is nothing to press, yet the call must return normally and the lock
  // must still be tracked.
  element->Click();
  EXPECT_TRUE(element->IsLocked());
  EXPECT_EQ(core::ServiceLocator::Get<ElementManager>()->FindElement("Root/Bare"), element.Get());
}

}  // namespace
}  // namespace tarnwell::tutorial
