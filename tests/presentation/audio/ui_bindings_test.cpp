// The sound and haptic components on buttons, texts and animation events, driven through the UI
// kit's real pointer events, editor-bound calls and clip events.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/config/game_config.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_engine.h"
#include "engine/haptics/haptics.h"
#include "engine/serial/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "presentation/audio/haptic_preset_player.h"
#include "presentation/audio/sound_event_behaviours.h"
#include "presentation/audio/sound_ids.h"
#include "presentation/audio/sound_types.h"
#include "presentation/audio/ui_button_haptic.h"
#include "presentation/ui/elements/animated_button.h"
#include "presentation/ui/elements/text_type_writer_effect.h"
#include "tests/presentation/ui/ui_fixture.h"

namespace tarnwell::sound {
namespace {

using engine::audio::EventReference;
using engine::audio::RecordingBackend;
using engine::audio::SoundId;
using engine::haptics::HapticPreset;
using engine::haptics::Haptics;
using Events = SoundIds::EVENTS;
using Entry = engine::haptics::RecordingHapticsBackend::Entry;

// Presses and clicks in these tests land here, so the point has to fall within the target;
// otherwise no component would receive them.
constexpr glm::vec2 kOnTarget{270, 480};

// The UI fixture's world with a recording sound engine and haptics, and one full-screen target
// on a canvas of its own.
class UiBindingsTest : public ::testing::Test {
 protected:
  UiBindingsTest() : haptics_(std::make_shared<engine::haptics::RecordingHapticsBackend>()) {
    RegisterSoundTypes(ui_.registry);
    auto backend = std::make_unique<RecordingBackend>();
    // The plain pointer is kept for reading the calls, since the engine owns the backend from the
    // next line on.
    recording_ = backend.get();
    engine::audio::SoundEngine::For(*ui_.world).SetBackend(std::move(backend));
    // Haptics is shared by the whole process, so anything a previous test left in it is cleared
    // before the recording backend goes in.
    Haptics::Reset();
    Haptics::SetBackend(haptics_);
    Haptics::Initialize();
    auto canvasObject = engine::scene::GameObject::Create(*ui_.world, "TopCanvas");
    canvasObject->AddComponent<engine::ui::RectTransform>();
    // The order of 10 puts this canvas above any with a lower order, so that nothing there takes
    // the pointer first.
    canvasObject->AddComponent<engine::ui::Canvas>()->SetSortingOrder(10);
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    target_ = engine::scene::GameObject::Create(canvasObject->GetTransform(), "Target");
    target_->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({200, 200});
    // The image gives the raycaster a graphic to hit; the rectangle alone draws nothing.
    target_->AddComponent<engine::ui::Image>();
  }
  ~UiBindingsTest() override {
    // A test may have registered a configuration in the locator, which must not reach the next
    // one.
    core::ServiceLocator::Clear();
    Haptics::Reset();
  }

  std::vector<SoundId> Posted() const {
    std::vector<SoundId> ids;
    for (const auto& c : recording_->CallsOf(RecordingBackend::Kind::Post)) ids.push_back(c.id);
    return ids;
  }
  // Reads a field as a scene file gives it; references name objects by the ids in `objects`.
  void Read(const char* type, engine::scene::Component& c, const char* field,
            const nlohmann::json& value,
            std::vector<engine::scene::Ref<engine::scene::Object>> objects = {}) {
    engine::serial::ReadContext ctx(*ui_.world, "test");
    // Ids start at 1, so {"ref": 1} in the value means objects[0] and {"ref": 2} means objects[1].
    for (std::size_t i = 0; i < objects.size(); ++i) ctx.Define(int(i) + 1, objects[i]);
    // The scope has to stay open during the read below, so that references in the value are
    // resolved through this context.
    engine::serial::ReadContext::Scope scope(ctx);
    // The lookups are used unchecked, so the type and the field must both be registered under
    // exactly these names.
    ui_.registry.Find(type)->FindField(field)->read(c, value);
  }
  template <class T>
  static engine::scene::Ref<engine::scene::Object> AsObject(const engine::scene::Ref<T>& ref) {
    // References of different component types can share one list once they are turned into
    // references to their common base.
    return engine::scene::Ref<engine::scene::Object>(ref.Get());
  }

  ui_system::testing::UiFixtureWorld ui_;
  RecordingBackend* recording_ = nullptr;
  std::shared_ptr<engine::haptics::RecordingHapticsBackend> haptics_;
  engine::scene::Ref<engine::scene::GameObject> target_;
};

TEST_F(UiBindingsTest, SoundOnClickPostsOnPressAndOnReleaseWhenItsReferencesAreUsable) {
  struct Case {
    const char* down;
    const char* up;
    std::vector<SoundId> afterPress, afterRelease;
  } cases[] = {
      {"UI_BUTTON_CLICK",
       "UI_CURRENCY_FLY",
       {Events::UI_BUTTON_CLICK},
       {Events::UI_BUTTON_CLICK, Events::UI_CURRENCY_FLY}},
      {"", "UI_LEVELUP", {}, {Events::UI_LEVELUP}},
      {"", "", {}, {}},
  };
  // One component serves all the cases; only its two references are replaced between them.
  auto click = target_->AddComponent<SoundOnClick>();
  ui_.Frames(1);
  for (const Case& c : cases) {
    recording_->Clear();
    // An empty name in the table stands for a reference that was never set, so a default one is
    // built instead of one made from the text.
    click->onPointerDownSound = *c.down ? EventReference(c.down) : EventReference();
    click->onPointerUpSound = *c.up ? EventReference(c.up) : EventReference();
    ui_.Mouse(kOnTarget, true);
    EXPECT_EQ(Posted(), c.afterPress) << c.down;
    ui_.Mouse(kOnTarget, false);
    // The recording is not cleared between press and release, so the second list repeats what the
    // press posted. In the first case that is the click, then the currency sound.
    EXPECT_EQ(Posted(), c.afterRelease) << c.up;
  }
}

TEST_F(UiBindingsTest, AnAnimatedButtonPostsItsClickOncePerAcceptedClickWhenAskedTo) {
  // The Click clip lasts 0.2 s and fires its event at the very end, which tells the button that
  // its animation is over. The function name has to match the button's method letter by letter,
  // odd spelling included.
  auto controller = engine::anim::ReadController(*ui_.world, nlohmann::json::parse(R"({
    "layers": [{"states": [{"name": "Idle"}, {"name": "Click", "clip": {"length": 0.2,
      "events": [{"time": 0.2, "function": "OnClickAnimationCompletedCallbeck"}]}}]}]})"),
                                                 "Button.controller.json");
  auto animator = target_->AddComponent<engine::anim::Animator>();
  animator->SetController(controller.get());
  auto button = target_->AddComponent<core::ui::elements::AnimatedButton>();
  // The id 1 refers to the animator, the single object in the list.
  Read("AnimatedButton", *button, "animator", {{"ref", 1}}, {AsObject(animator)});
  // The same button goes through both passes, first with the sound off and then with it on, so the
  // flag is the only thing that changes.
  for (bool sound : {false, true}) {
    recording_->Clear();
    Read("AnimatedButton", *button, "isSoundOnClick", sound);
    ui_.Frames(1);
    ui_.Click(kOnTarget);
    ui_.Click(kOnTarget);  // ignored while the first animates
    // These frames let the click animation reach its closing event. Without them the button would
    // still be busy in the second pass and would ignore that pass's first click.
    ui_.Frames(15);
    EXPECT_EQ(Posted(),
              sound ? std::vector<SoundId>{Events::UI_BUTTON_CLICK} : std::vector<SoundId>{});
    const auto posts = recording_->CallsOf(RecordingBackend::Kind::Post);
    // The pass without sound records no post, so the first entry is read only if there is one.
    if (!posts.empty()) {
      EXPECT_EQ(posts[0].objectName, "Target");
    }
  }
}

TEST_F(UiBindingsTest, TheTypewriterStartsItsLoopOnPlayAndStopsItOnComplete) {
  auto text = target_->AddComponent<engine::ui::Text>();
  auto writer = target_->AddComponent<tarnwell::ui::TextTypeWriterEffect>();
  Read("TextTypeWriterEffect", *writer, "_text", {{"ref", 1}}, {AsObject(text)});
  Read("TextTypeWriterEffect", *writer, "_delayBeforeStart", 0.0f);
  // With a delay of 1 and no wait before the start, three frames leave the line unfinished. The
  // loop is therefore still running when Complete is called, and the stop can only come from that
  // call.
  Read("TextTypeWriterEffect", *writer, "_delay", 1.0f);
  ui_.Frames(1);
  writer->Play("A long line", nullptr);
  ui_.Frames(3);
  EXPECT_EQ(Posted(), std::vector<SoundId>{Events::UI_TYPE_LOOP_START});
  writer->Complete();  // the reader skips ahead
  // Exactly one start and one stop are expected: skipping ahead has to end the loop, or it would
  // go on after the text is complete.
  EXPECT_EQ(Posted(),
            (std::vector<SoundId>{Events::UI_TYPE_LOOP_START, Events::UI_TYPE_LOOP_STOP}));
}

TEST_F(UiBindingsTest, EditorBoundCallsAndClipEventsReachTheSoundAndHapticComponents) {
  auto call = target_->AddComponent<SoundOnEventCall>();
  call->sound = EventReference("UI_LEVELUP");
  auto onAnimation = target_->AddComponent<SoundOnAnimation>();
  // The two entries share a name and differ in sound, so a post of NPC_DAMAGE would show that the
  // wrong one was taken.
  onAnimation->animationEvents = {{"Step", EventReference("PLAYER_FOOTSTEP")},
                                  {"Step", EventReference("NPC_DAMAGE")}};
  auto player = target_->AddComponent<haptic::HapticPresetPlayer>();
  player->_preset = HapticPreset::Success;
  // A button whose click calls PlaySound and Play, as set in the editor.
  auto button = target_->AddComponent<engine::ui::Button>();
  // The calls are bound by object and method name, as data: reference 1 is the sound component and
  // reference 2 the haptic player.
  Read("Button", *button, "onClick",
       nlohmann::json::parse(R"([{"target": {"ref": 1}, "method": "PlaySound"},
                                 {"target": {"ref": 2}, "method": "Play"}])"),
       {AsObject(call), AsObject(player)});
  ui_.Frames(1);
  ui_.Click(kOnTarget);
  EXPECT_EQ(Posted(), std::vector<SoundId>{Events::UI_LEVELUP});
  // The second value says whether the preset was suppressed; haptics are active here, so it is
  // false.
  EXPECT_EQ(haptics_->Entries(), (std::vector<Entry>{{HapticPreset::Success, false}}));

  // A clip whose events call PlayClip with a clip name (the first exact match plays) and Play.
  recording_->Clear();
  // Three events fire at time 0. Step posts the footstep, step in lower case matches no entry, and
  // Play has no argument and reaches the haptic player.
  auto controller = engine::anim::ReadController(*ui_.world, nlohmann::json::parse(R"({
    "layers": [{"states": [{"name": "Walk", "clip": {"length": 1.0, "events": [
      {"time": 0.0, "function": "PlayClip", "argument": "Step"},
      {"time": 0.0, "function": "PlayClip", "argument": "step"},
      {"time": 0.0, "function": "Play"}]}}]}]})"),
                                                 "Walk.controller.json");
  auto animator = target_->AddComponent<engine::anim::Animator>();
  animator->SetController(controller.get());
  ui_.Frames(2);
  EXPECT_EQ(Posted(), std::vector<SoundId>{Events::PLAYER_FOOTSTEP});
  // Only the sound recording was cleared above, so the two entries are the one from the click and
  // the one from the clip.
  EXPECT_EQ(haptics_->Entries().size(), 2u);
}

TEST_F(UiBindingsTest, AButtonVibratesWithItsOwnPresetOrTheConfigurationsCurrentDefault) {
  auto config = std::make_shared<core::configs::GameConfig>();
  // The locator shares this object with the test, so changes made to it further down are seen by
  // the component.
  core::ServiceLocator::Reg(config);
  auto button = target_->AddComponent<engine::ui::Button>();
  auto haptic = target_->AddComponent<haptic::UIButtonHaptic>();
  ui_.Frames(1);
  // The configuration is still untouched, so this click gives its default preset, MediumImpact.
  ui_.Click(kOnTarget);
  // The default is changed after the component has started. The next click must already use it,
  // which shows that it is looked up at the click and not kept from start-up.
  config->HapticConfig.DefaulUIButtonPreset = HapticPreset::Warning;
  ui_.Click(kOnTarget);
  // From here on the component's own preset wins over the default, which is still Warning.
  haptic->_useCustomPreset = true;
  haptic->_customPreset = HapticPreset::RigidImpact;
  ui_.Click(kOnTarget);
  // Switching haptics off does not stop the request: the fourth click is recorded with the same
  // preset, marked as suppressed.
  Haptics::SetHapticsActive(false);
  ui_.Click(kOnTarget);
  EXPECT_EQ(haptics_->Entries(), (std::vector<Entry>{{HapticPreset::MediumImpact, false},
                                                     {HapticPreset::Warning, false},
                                                     {HapticPreset::RigidImpact, false},
                                                     {HapticPreset::RigidImpact, true}}));
  // Once the component is gone the button's clicks no longer vibrate.
  engine::scene::Object::DestroyImmediate(AsObject(haptic));
  // The button itself is still there and takes the click, but the count stays at 4.
  ui_.Click(kOnTarget);
  EXPECT_EQ(haptics_->Entries().size(), 4u);
  // The component has to remove its listener when destroyed; one left behind would be called on a
  // component that no longer exists.
  EXPECT_EQ(button->onClick.ListenerCount(), 0);
}

}  // namespace
}  // namespace tarnwell::sound
