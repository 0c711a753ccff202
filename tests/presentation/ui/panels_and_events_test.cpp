/*
 * Drives window panels, editor-bound events and tween shortcuts through a live UI world. Component
 * fields are filled from JSON by their registered readers, much as a loaded scene fills them; then
 * a test calls the component and ticks frames until the clips and tweens have run. Each test
 * builds its own UiFixtureWorld, so no objects or running tweens carry over to the next. Object
 * references in the JSON are ids, which Read binds for the length of a single read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "presentation/ui/base_window_panel.h"
#include "tests/presentation/ui/ui_fixture.h"

namespace tarnwell::ui_system {
namespace {

using engine::scene::Ref;
using testing::UiFixtureWorld;

// Looks the reader up by registered type and field name. A given target is bound to id 7, so JSON
// that refers to an object has to say {"ref", 7}. The scope must be open while the reader runs,
// because the reader is handed only the component and the value, not the context that knows the
// id.
void Read(UiFixtureWorld& ui, const char* type, engine::scene::Component& c, const char* field,
          const nlohmann::json& value, engine::scene::Object* target = nullptr) {
  engine::serial::ReadContext ctx(*ui.world, "test");
  if (target) ctx.Define(7, Ref<engine::scene::Object>(target));
  engine::serial::ReadContext::Scope scope(ctx);
  ui.registry.Find(type)->FindField(field)->read(c, value);
}

// A panel whose "Hide" clip ends in Disable (an editor-bound call by name).
TEST(BaseWindowPanel, ShowHideAndTheHideClipsDisable) {
  UiFixtureWorld ui;
  // The event sits at 0.1, exactly the clip's length, so an event on the last instant must still
  // fire. The animator below gets a plain pointer while this local keeps holding the controller.
  auto controller = engine::anim::ReadController(*ui.world, nlohmann::json::parse(R"({
    "layers": [{"states": [{"name": "Idle"}, {"name": "Show"},
      {"name": "Hide", "clip": {"length": 0.1, "events": [{"time": 0.1, "function": "Disable"}]}}]}]})"),
                                                 "Panel.controller.json");
  auto go = engine::scene::GameObject::Create(*ui.world, "Panel");
  auto animator = go->AddComponent<engine::anim::Animator>();
  animator->SetController(controller.get());
  auto panel = go->AddComponent<BaseWindowPanel>();
  Read(ui, "BaseWindowPanel", *panel, "_animator", {{"ref", 7}}, animator.Get());
  panel->Hide(true);
  EXPECT_FALSE(panel->IsActive());
  panel->Hide(false);  // not active: nothing
  panel->Show();
  EXPECT_TRUE(panel->IsActive());
  panel->Hide(false);
  EXPECT_TRUE(panel->IsActive());  // until the clip's end
  ui.Frames(10);
  EXPECT_FALSE(panel->IsActive());
}

TEST(UIEvent, EditorBoundCallsRunByMethodName) {
  UiFixtureWorld ui;
  auto go = engine::scene::GameObject::Create(*ui.world, "Target");
  go->SetActive(false);  // fields first, as a file sets them
  auto rt = go->AddComponent<engine::ui::RectTransform>();
  auto anim = go->AddComponent<engine::tween::TweenAnimation>();
  // With autoPlay off, the move seen below can come only from the button's call to Restart.
  Read(ui, "TweenAnimation", *anim, "autoPlay", false);
  Read(ui, "TweenAnimation", *anim, "animationType", 0);
  Read(ui, "TweenAnimation", *anim, "from", {0, 0, 0, 0});
  Read(ui, "TweenAnimation", *anim, "to", {100, 0, 0, 0});
  Read(ui, "TweenAnimation", *anim, "duration", 0.1f);
  go->SetActive(true);
  auto button =
      engine::scene::GameObject::Create(*ui.world, "Button")->AddComponent<engine::ui::Button>();
  Read(ui, "Button", *button, "onClick",
       nlohmann::json::array({{{"target", {{"ref", 7}}}, {"method", "Restart"}}}), anim.Get());
  button->onClick.Invoke();
  ui.Frames(10);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, 100.0f);

  std::vector<std::string> errors;
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
  });
  // An unknown method name does not make the read throw; it ends in one logged error that names
  // the method.
  Read(ui, "Button", *button, "onClick",
       nlohmann::json::array({{{"target", {{"ref", 7}}}, {"method", "Fly"}}}), anim.Get());
  button->onClick.Invoke();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Fly'"), std::string::npos);
  // A method that is not a string is refused during the read itself, with an exception.
  EXPECT_THROW(Read(ui, "Button", *button, "onClick", nlohmann::json::array({{{"method", 3}}})),
               std::exception);
}

TEST(UiTweens, ShortcutsMoveTheirTargetAndDieWithIt) {
  UiFixtureWorld ui;
  auto go = engine::scene::GameObject::Create(ui.world->Find("UIRoot")->GetTransform(), "Box");
  auto rt = go->AddComponent<engine::ui::RectTransform>();
  auto group = go->AddComponent<engine::ui::CanvasGroup>();
  engine::tween::TweenAnchorPos(*rt, {30, 40}, 0.1f).SetEase(engine::tween::Ease::Linear);
  engine::tween::TweenSize(*rt, {10, 20}, 0.1f);
  engine::tween::TweenScale(go->GetTransform(), glm::vec3(2.0f), 0.1f);
  // This tween lasts 1 second against 0.1 for the others, so it is still running after ten frames,
  // when its target is destroyed.
  auto fade = engine::tween::TweenAlpha(*group, 0.0f, 1.0f);
  ui.Frames(10);
  EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(30, 40));
  EXPECT_EQ(rt->SizeDelta(), glm::vec2(10, 20));
  EXPECT_EQ(go->GetTransform().LocalScale(), glm::vec3(2.0f));
  EXPECT_TRUE(fade.IsActive());
  engine::scene::Object::DestroyImmediate(Ref<engine::scene::Object>(go.Get()));
  // The tween gets one frame to end after its target is gone. The handle can still be asked about
  // it.
  ui.Frames(1);
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace tarnwell::ui_system
