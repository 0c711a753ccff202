/*
 * Puts the sound components through the calls and lifecycle changes that a scene would give them,
 * and compares the sound engine calls recorded by the fixture. Collision and trigger handlers are
 * called directly, start-up and per-frame work comes from ticking the world, and enabling and
 * disabling from the object's active flag. Where a test depends on fields that are read on awake
 * or enable, the object is first made inactive, then given its component and fields, and only then
 * activated. Posted and States keep call order, so the comparisons also fix the order of the
 * calls.
 */
#include <nlohmann/json.hpp>

#include "engine/audio/sound_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "presentation/audio/sound_collision_behaviours.h"
#include "presentation/audio/sound_event_behaviours.h"
#include "presentation/audio/sound_ids.h"
#include "presentation/audio/sound_object_behaviours.h"
#include "tests/presentation/audio/sound_test_world.h"

namespace tarnwell::sound {
namespace {

using engine::audio::EventReference;
using engine::audio::SoundId;
using engine::audio::StateReference;
using engine::audio::SwitchReference;
using engine::scene::GameObject;
using Events = SoundIds::EVENTS;
using States = SoundIds::STATES;
using StatePairs = std::vector<std::pair<SoundId, SoundId>>;

constexpr int kPlayerLayer = 8;

class SoundBehavioursTest : public testing::SoundTestWorld {
 protected:
  // The collision and trigger handlers tell the other party by its layer, so the tests make that
  // party here with a layer of their choice.
  engine::scene::Ref<GameObject> OnLayer(const char* name, int layer) {
    auto go = GameObject::Create(world_, name);
    go->SetLayer(layer);
    return go;
  }
};

TEST_F(SoundBehavioursTest, DestructionPlaysOncePerPlayerContactAndStopsWhenItEnds) {
  auto building = GameObject::Create(world_, "Building");
  auto destruction = building->AddComponent<SoundOnDestruction>();
  auto monster = OnLayer("Monster", kPlayerLayer);
  auto car = OnLayer("Car", 3);
  destruction->size = SwitchReference("SW_OBJECT_SIZE", "BIG");
  // The field is a bit mask, not a layer number: 1 << 8 is 256, which holds the monster's layer 8
  // but not the car's layer 3.
  destruction->playerLayer = 1 << kPlayerLayer;
  destruction->OnCollisionEnter(ContactWith(*car));
  EXPECT_TRUE(Posted().empty());
  destruction->OnCollisionEnter(ContactWith(*monster));
  // The second contact arrives while the sound is still playing and must not post it again.
  destruction->OnCollisionEnter(ContactWith(*monster));
  EXPECT_EQ(Posted(), std::vector<SoundId>{Events::DESTRUCT});
  // The car never started the sound, so its leaving must not stop it either.
  destruction->OnCollisionExit(ContactWith(*car));
  EXPECT_TRUE(destruction->isPlaying);
  EXPECT_TRUE(recording_->CallsOf(Kind::Stop).empty());
  destruction->OnCollisionExit(ContactWith(*monster));
  ASSERT_EQ(recording_->CallsOf(Kind::Stop).size(), 1u);
  // The stop has to name the playing id that the component kept from its post, so that this one
  // sound ends and no other.
  EXPECT_EQ(recording_->CallsOf(Kind::Stop)[0].playing, destruction->soundID);
  EXPECT_FALSE(destruction->isPlaying);
  // Once stopped, the component is ready again, and a new contact posts a second time.
  destruction->OnCollisionEnter(ContactWith(*monster));
  EXPECT_EQ(Posted().size(), 2u);
}

TEST_F(SoundBehavioursTest, DestructionSetsItsSizeSwitchOnAwakeAndTheSizeParameter) {
  auto building = GameObject::Create(world_, "Building");
  // The switch is sent on awake, so the object stays inactive until the size has been filled in.
  building->SetActive(false);
  auto destruction = building->AddComponent<SoundOnDestruction>();
  destruction->size = SwitchReference("SW_OBJECT_SIZE", "SMALL");
  building->SetActive(true);
  destruction->SetDestructionRTPC(42.0f);
  auto switches = recording_->CallsOf(Kind::Switch);
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0].id, SoundIds::SWITCHES::SW_OBJECT_SIZE::GROUP);
  EXPECT_EQ(switches[0].value, SoundIds::SWITCHES::SW_OBJECT_SIZE::SWITCH::SMALL);
  // The switch is set on the building's own sound object, so it applies to this building and not
  // to others.
  EXPECT_EQ(switches[0].objectName, "Building");
  auto parameters = recording_->CallsOf(Kind::Parameter);
  ASSERT_EQ(parameters.size(), 1u);
  EXPECT_EQ(parameters[0].id, SoundIds::GAME_PARAMETERS::RTPC_OBJECT_SIZE);
  EXPECT_EQ(parameters[0].number, 42.0f);
}

TEST_F(SoundBehavioursTest, AmbienceTriggersHearOnlyLayer12AndAlwaysSetTheAmbienceGroup) {
  auto zone = GameObject::Create(world_, "Beach");
  auto trigger = zone->AddComponent<SoundAmbienceTrigger>();
  // The reference names another group; the ambience group is set all the same.
  trigger->stateOnEnter = StateReference("ST_PLAYER_LOCATION", "AMBIENCE_LOCATION_OCEAN");
  // Layer 11 is one below the ambience layer, so the trigger must ignore it.
  auto other = OnLayer("Walker", 11);
  auto walker = other->AddComponent<engine::physics::SphereCollider>();
  trigger->OnTriggerEnter(*walker);
  EXPECT_TRUE(States().empty());
  // Moving the same object to the ambience layer leaves the layer as the only difference from the
  // call before.
  other->SetLayer(SoundAmbienceTrigger::kAmbienceLayer);
  trigger->OnTriggerEnter(*walker);
  trigger->OnTriggerExit(*walker);  // no exit state set
  // One pair is expected for an enter and an exit, because an unset exit state sends nothing. Its
  // group is the ambience group, although the reference above names the player location group.
  EXPECT_EQ(States(), (StatePairs{{States::ST_AMBIENCE_LOCATION::GROUP,
                                   States::ST_AMBIENCE_LOCATION::STATE::AMBIENCE_LOCATION_OCEAN}}));
}

TEST_F(SoundBehavioursTest, NpcDamageNeedsTheOthersBodyOnTheCollisionLayer) {
  auto npc = GameObject::Create(world_, "Npc");
  auto sounds = npc->AddComponent<NPCSounds>();
  sounds->npcType = SwitchReference("SW_NPC_TYPE", "NPC_TYPE_COP");
  auto onLayer = OnLayer("Car", 9);
  auto body = onLayer->AddComponent<engine::physics::Rigidbody>();
  auto wrongLayer = OnLayer("Debris", 10);
  auto contact = ContactWith(*onLayer);
  sounds->OnCollisionEnter(contact);  // no rigid body in the report
  // The same report now carries a body, and this is the one call of the three that posts.
  contact.rigidbody = body;
  sounds->OnCollisionEnter(contact);
  auto wrong = ContactWith(*wrongLayer);
  // This report has a body as well, so it can only be turned down for its layer, 10 instead of 9.
  wrong.rigidbody = body;
  sounds->OnCollisionEnter(wrong);
  EXPECT_EQ(Posted(), std::vector<SoundId>{Events::NPC_DAMAGE});
  // The type switch is sent on the first tick, so the damage sound above was posted before any
  // switch was set.
  world_.Tick(1.0 / 60);  // Start
  ASSERT_EQ(recording_->CallsOf(Kind::Switch).size(), 1u);
  EXPECT_EQ(recording_->CallsOf(Kind::Switch)[0].value,
            SoundIds::SWITCHES::SW_NPC_TYPE::SWITCH::NPC_TYPE_COP);
}

TEST_F(SoundBehavioursTest, TheLevelInitialiserSetsItsStatesInOrder) {
  GameObject::Create(world_, "Level")->AddComponent<SoundLevelInitializer>();
  // The component has no fields to fill, so one tick is enough to make it send its three states.
  world_.Tick(1.0 / 60);
  EXPECT_EQ(States(),
            (StatePairs{{States::ST_GAME_VIEW::GROUP, States::ST_GAME_VIEW::STATE::GAME_VIEW_MAIN},
                        {States::ST_PLAYER_LOCATION::GROUP,
                         States::ST_PLAYER_LOCATION::STATE::PLAYER_LOCATION_OUTSIDE},
                        {States::ST_AMBIENCE_LOCATION::GROUP,
                         States::ST_AMBIENCE_LOCATION::STATE::AMBIENCE_LOCATION_CITY}}));
}

TEST_F(SoundBehavioursTest, AnEmptyCutsceneEventSetsThreeStatesAndPostsNothing) {
  auto cutscene = GameObject::Create(world_, "Cutscene");
  cutscene->SetActive(false);
  auto sound = cutscene->AddComponent<SoundOnCutscene>();
  sound->playerLocationState = StateReference("ST_PLAYER_LOCATION", "PLAYER_LOCATION_HOUSE");
  sound->ambLocationState = StateReference("ST_AMBIENCE_LOCATION", "AMBIENCE_LOCATION_HOUSE");
  // EVENT_EMPTY is a name that stands for no sound. The component must still set its states and
  // merely leave out the post.
  sound->ambSoundEvent = EventReference("EVENT_EMPTY");
  cutscene->SetActive(true);
  EXPECT_EQ(
      States(),
      (StatePairs{{States::ST_GAME_VIEW::GROUP, States::ST_GAME_VIEW::STATE::GAME_VIEW_CUTSCENE},
                  {States::ST_PLAYER_LOCATION::GROUP,
                   States::ST_PLAYER_LOCATION::STATE::PLAYER_LOCATION_HOUSE},
                  {States::ST_AMBIENCE_LOCATION::GROUP,
                   States::ST_AMBIENCE_LOCATION::STATE::AMBIENCE_LOCATION_HOUSE}}));
  EXPECT_TRUE(Posted().empty());
  // Clearing here separates the calls made on enable from those made on disable.
  recording_->Clear();
  cutscene->SetActive(false);
  // Leaving the cutscene sets the same three values that the level initialiser sets. The order
  // differs from the one on enable: here the ambience comes before the player location.
  EXPECT_EQ(States(),
            (StatePairs{{States::ST_GAME_VIEW::GROUP, States::ST_GAME_VIEW::STATE::GAME_VIEW_MAIN},
                        {States::ST_AMBIENCE_LOCATION::GROUP,
                         States::ST_AMBIENCE_LOCATION::STATE::AMBIENCE_LOCATION_CITY},
                        {States::ST_PLAYER_LOCATION::GROUP,
                         States::ST_PLAYER_LOCATION::STATE::PLAYER_LOCATION_OUTSIDE}}));
  ASSERT_EQ(recording_->CallsOf(Kind::StopAll).size(), 1u);
  // The stop is limited to the cutscene's own sound object, so sounds on other objects play on.
  EXPECT_EQ(recording_->CallsOf(Kind::StopAll)[0].object, cutscene->GetInstanceID());
}

TEST_F(SoundBehavioursTest, EnableDisablePostsSkipEmptyAndUnsetEvents) {
  struct Case {
    const char* onEnable;
    const char* onDisable;
    std::vector<SoundId> posted;
  };
  // In the last row nothing is posted on enable, and the event for disable must still go out.
  const Case cases[] = {
      {"AMBIENCE_CITY", "UI_DONE", {Events::AMBIENCE_CITY, Events::UI_DONE}},
      {"EVENT_EMPTY", "", {}},
      {"", "UI_INFO", {Events::UI_INFO}},
  };
  for (const Case& c : cases) {
    recording_->Clear();
    // Each case gets an object of its own. Those from earlier cases are left inactive, so they add
    // nothing to the recording.
    auto go = GameObject::Create(world_, "Ambience");
    go->SetActive(false);
    auto sound = go->AddComponent<SoundOnEnableDisable>();
    sound->soundOnEnable = EventReference(c.onEnable);
    sound->soundOnDisable = EventReference(c.onDisable);
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_EQ(Posted(), c.posted) << c.onEnable;
  }
}

TEST_F(SoundBehavioursTest, OnAnimationPostsTheFirstExactMatchOnly) {
  auto go = GameObject::Create(world_, "Monster");
  auto sound = go->AddComponent<SoundOnAnimation>();
  // Step is listed twice with different sounds, so the test can tell which entry was used; Hit
  // matches by name but has no sound set.
  sound->animationEvents = {{"Step", EventReference("PLAYER_FOOTSTEP")},
                            {"Step", EventReference("PLAYER_PUNCH")},
                            {"Hit", EventReference()}};
  // The match is case-sensitive, so step finds nothing. Hit finds its entry and posts nothing,
  // which leaves the footstep from Step as the single post.
  sound->PlayClip("step");
  sound->PlayClip("Hit");
  sound->PlayClip("Step");
  EXPECT_EQ(Posted(), std::vector<SoundId>{Events::PLAYER_FOOTSTEP});
  sound->animationEvents.clear();
  // With an empty list the call does nothing, and the count stays at 1.
  sound->PlayClip("Step");
  EXPECT_EQ(Posted().size(), 1u);
}

TEST_F(SoundBehavioursTest, TheCarEngineLoopsFromStartToDestruction) {
  auto car = GameObject::Create(world_, "Car");
  auto engineSound = car->AddComponent<SoundCarEngineCustom>();
  engineSound->carType = SwitchReference("SW_CAR_TYPE", "CAR_TYPE_BULLDOREZ");
  // The first tick both sets the car type switch and posts the engine loop.
  world_.Tick(1.0 / 60);
  EXPECT_EQ(Posted(), std::vector<SoundId>{Events::CAR_ENGINE});
  EXPECT_EQ(recording_->CallsOf(Kind::Switch)[0].value,
            SoundIds::SWITCHES::SW_CAR_TYPE::SWITCH::CAR_TYPE_BULLDOREZ);
  // The playing id is copied now, because the component that holds it goes away with the car.
  const auto playing = engineSound->engineSoundId;
  GameObject::DestroyImmediate(car);
  ASSERT_FALSE(recording_->CallsOf(Kind::Stop).empty());
  EXPECT_EQ(recording_->CallsOf(Kind::Stop)[0].playing, playing);
}

TEST_F(SoundBehavioursTest, ObjectAndListenerInitialisersAddTheEnginesComponents) {
  auto camera = GameObject::Create(world_, "Camera");
  camera->AddComponent<SoundListenerInitializer>();
  // The listener is there without a tick, so it is added as soon as the initialiser is.
  EXPECT_TRUE(camera->GetComponent<engine::audio::SoundListener>());
  auto speaker = GameObject::Create(world_, "Speaker");
  speaker->AddComponent<SoundRegisterObject>();
  EXPECT_TRUE(engine_.IsRegistered(*speaker));
  // Destroying the object must also take it out of the sound engine, or its registration would
  // outlive it.
  GameObject::DestroyImmediate(speaker);
  EXPECT_EQ(recording_->CallsOf(Kind::Unregister).size(), 1u);
}

TEST_F(SoundBehavioursTest, FakeTransportFeedsSpeedAndPlayerEveryFrame) {
  auto car = GameObject::Create(world_, "Car");
  auto transport = car->AddComponent<SoundFakeTransport>();
  transport->_speed = 7.0f;
  transport->_isPlayer = true;
  world_.Tick(1.0 / 60);
  world_.Tick(1.0 / 60);
  auto sets = recording_->CallsOf(Kind::Parameter);
  // Two frames with two parameters each make four calls. Entries 2 and 3 belong to the second
  // frame, which shows that the values are sent again even when they have not changed.
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_EQ(sets[2].id, SoundIds::GAME_PARAMETERS::RTPC_CAR_SPEED);
  EXPECT_EQ(sets[2].number, 7.0f);
  EXPECT_EQ(sets[3].id, SoundIds::GAME_PARAMETERS::RTPC_CAR_PLAYER);
  // The player flag travels as a number, so true arrives as 1.0.
  EXPECT_EQ(sets[3].number, 1.0f);
}

TEST_F(SoundBehavioursTest, WindowAndStateComponentsSetTheirStatesAndEvents) {
  auto window = GameObject::Create(world_, "Window");
  window->SetActive(false);
  auto sound = window->AddComponent<WindowSound>();
  sound->eventOnWindowEnable = EventReference("UI_QUESTITEM_OPEN");
  sound->stateOnWindowEnable = StateReference("ST_GAME_VIEW", "GAME_VIEW_WINDOW");
  sound->eventOnWindowDisable = EventReference("UI_QUESTITEM_CLOSE");
  // This component is given only a state for disable, and WindowSound only one for enable. One
  // cycle of the window therefore yields two states, one from each component, next to the two
  // window sounds.
  auto state = window->AddComponent<SoundStateOnEnableDisable>();
  state->stateOnDisable = StateReference("ST_GAME_TUTORIAL", "ST_GAME_TUTORIAL_OFF");
  window->SetActive(true);
  window->SetActive(false);
  EXPECT_EQ(Posted(),
            (std::vector<SoundId>{Events::UI_QUESTITEM_OPEN, Events::UI_QUESTITEM_CLOSE}));
  EXPECT_EQ(
      States(),
      (StatePairs{{States::ST_GAME_VIEW::GROUP, States::ST_GAME_VIEW::STATE::GAME_VIEW_WINDOW},
                  {States::ST_GAME_TUTORIAL::GROUP,
                   States::ST_GAME_TUTORIAL::STATE::ST_GAME_TUTORIAL_OFF}}));
}

}  // namespace
}  // namespace tarnwell::sound
