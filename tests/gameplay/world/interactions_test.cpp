/*
 * Runs the interaction systems over a scene world and an ECS world, with the test standing in for
 * the systems it does not start. Start adds, injects and initialises the systems; Frame then ticks
 * the scene and runs them once. The systems leave spawn requests as components, which Spawn turns
 * into objects, so a test calls it between frames when it needs a panel or an indicator to exist.
 * Outcomes are read back from the component pools, from the scene objects and, for the car logic,
 * from a list of listener calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/config/game_config.h"
#include "core/data/player_save_data.h"
#include "core/mono_links/mono_entity.h"
#include "core/physics/physics_events.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/physics/collider.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/text.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/movement/animation_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/interaction_animation_system.h"
#include "gameplay/world/interaction_car_logic_system.h"
#include "gameplay/world/interaction_system.h"
#include "presentation/input/input_components.h"
#include "presentation/ui/hud/level_restricted_panel.h"
#include "tests/gameplay/items/items_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using namespace tarnwell::core::ecs::interactions;
using engine::scene::GameObject;
using engine::scene::Ref;

// The interaction systems over a scene world; the test answers spawn requests as the spawn
// system would, with the panel's template carrying its level label.
class InteractionsTest : public tarnwell::testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    scene_.Scenes().CreateScene("Level");
    // Prefabs loaded through this loader become an in-memory template with the same name,
    // "Template", whatever path was asked for. Spawn tests for that name.
    scene_.GetResources().RegisterLoader<GameObject>(
        {".prefab.json"}, [](const engine::scene::Resources::LoadRequest& request) {
          auto go = request.world.CreateTemplate("Template");
          go->AddComponent<mono_links::MonoEntity>();
          return Ref<engine::scene::Object>(go.Get());
        });
    config_.QuestTargetSmallPrefab = "Prefabs/UI/QuestTargetSmall";
    config_.LevelRestrictedPanelPrefab = "Prefabs/UI/LevelRestrictedPanel";
    // The distances in the panel tests are chosen around this 6: 5.9 is inside, 6 is the boundary,
    // 6.5 and 20 are outside.
    config_.PlayerConfig.ActRadius = 6;
    player_ = std::make_shared<tarnwell::player::PlayerService>();
    // The service points into the provider's save data instead of holding a copy, so a later
    // Level() call reaches systems that are already running.
    player_->PlayerSaveData =
        &tarnwell::core::data::PlayerDataProvider::Instance()
             .GetPlayerDataByType<tarnwell::core::player_data::PlayerSaveData>();
    tarnwell::core::ServiceLocator::Reg(player_, true);
    // Drops whatever set-up logged, so that a check of errors_ speaks for the test body alone.
    errors_.clear();
  }
  void TearDown() override {
    // The pointer is null when a test never called Start, and the IsDestroyed check keeps Destroy
    // from running a second time.
    if (systems_ && !systems_->IsDestroyed()) systems_->Destroy();
    PlayerDataFixture::TearDown();
  }
  // The fold adds the systems in the order of the template arguments. Inject follows, so that it
  // finds all of them, and Init comes last, when the injected pointers are in place.
  template <class... S>
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    (systems_->Add<S>(), ...);
    systems_->Inject(&config_, player_.get(), &scene_.GetTime(), &scene_);
    systems_->Init();
  }
  // Sets the level and returns it. Tests with a locked point that skip this call rely on the save
  // data starting below the required level.
  int Level(int level) { return player_->PlayerSaveData->Data().level = level; }
  // The scene ticks first, so the injected clock already holds this frame's step when the systems
  // read it.
  void Frame(double seconds = 1.0 / 60.0) {
    scene_.Tick(seconds);
    systems_->Run();
  }
  // Gives an entity a scene object at a world position and the record that links the two. The
  // entity must not have a GameObjectComp yet, because the record is added, not replaced.
  Ref<GameObject> Object(int entity, const glm::vec3& at, const char* name = "Object") {
    auto go = GameObject::Create(scene_, name);
    go->GetTransform().SetPosition(at);
    auto& record = ecs_.GetPool<common::GameObjectComp>().Add(entity);
    record.GameObject = go;
    record.Transform = Ref<engine::scene::Transform>(&go->GetTransform());
    return go;
  }
  // Creates a point whose interaction spot is its own transform. A required level of 0 means no
  // restriction component at all, not a restriction to level 0.
  int Point(const glm::vec3& at, int requiredLevel = 0) {
    const int point = ecs_.NewEntity();
    auto go = Object(point, at, "Point");
    ecs_.GetPool<InteractionObjectComp>().Add(point).InteractionPoint =
        Ref<engine::scene::Transform>(&go->GetTransform());
    if (requiredLevel) {
      ecs_.GetPool<InteractionPlayerLevelRestrictionComp>().Add(point).requiredLevel =
          requiredLevel;
    }
    return point;
  }
  int Player(const glm::vec3& at) {
    const int player = ecs_.NewEntity();
    Object(player, at, "Player");
    ecs_.GetPool<player::PlayerComp>().Add(player);
    return player;
  }
  void MoveTo(int entity, const glm::vec3& at) {
    ecs_.GetPool<common::GameObjectComp>().Get(entity).Transform->SetPosition(at);
  }
  // Serves the spawn requests: panels get their label and link record.
  void Spawn() {
    for (int requester : ecs_.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>().Entities()) {
      // Taken by value, because the component is deleted on the next line while the request is
      // still in use.
      const auto request = Get<common::SpawnPrefabComp>(requester);
      ecs_.GetPool<common::SpawnPrefabComp>().Del(requester);
      // The entity to fill can differ from the requester and may have been deleted while the
      // request waited; such a request is dropped.
      if (!ecs_.IsEntityAlive(request.Entity)) continue;
      auto go = Object(request.Entity, request.Position, "Spawned");
      if (request.Prefab->Name() == "Template" && IsPanelRequest(request.Entity)) {
        auto panel = go->AddComponent<tarnwell::ui::LevelRestrictedPanel>();
        auto text = go->AddComponent<engine::ui::Text>();
        SetText(*panel, text);
        ecs_.GetPool<LevelRestrictedPanelComp>().Add(request.Entity).panel = panel;
        labels_.push_back(text);
      }
      // Removed only after IsPanelRequest has been asked, since that check reads this component.
      ecs_.GetPool<common::SleepComp>().Del(request.Entity);
    }
  }
  // A panel is told from an indicator by its sleeping entity, because the template's name is the
  // same for both.
  bool IsPanelRequest(int entity) { return ecs_.GetPool<common::SleepComp>().Has(entity); }
  // The label's text field, as the template's file sets it.
  void SetText(tarnwell::ui::LevelRestrictedPanel& panel, Ref<engine::ui::Text> text) {
    // Fills the field through its serial description: the text is defined under id 1 and the value
    // read is a reference to id 1. The scope stays open during the read because the field's reader
    // is handed only the panel and the reference, not the context.
    engine::serial::TypeRegistry registry;
    registry.Register<tarnwell::ui::LevelRestrictedPanel>("LevelRestrictedPanel");
    engine::serial::ReadContext ctx(scene_, "test");
    ctx.Define(1, text);
    engine::serial::ReadContext::Scope scope(ctx);
    registry.Find("LevelRestrictedPanel")->FindField("text")->read(panel, {{"ref", 1}});
  }
  template <class T>
  T& Get(int entity) {
    return ecs_.GetPool<T>().Get(entity);
  }
  template <class T>
  bool Has(int entity) {
    return ecs_.GetPool<T>().Has(entity);
  }
  template <class T>
  int Count() {
    return ecs_.Filter<engine::ecs::Inc<T>>().GetEntitiesCount();
  }

  engine::scene::World scene_{engine::scene::WorldOptions{TARNWELL_ASSETS_DIR, 3}};
  engine::ecs::EcsWorld ecs_;
  tarnwell::core::configs::GameConfig config_;
  std::shared_ptr<tarnwell::player::PlayerService> player_;
  // Declared after the worlds and the configuration, so it is destroyed before them; the systems
  // hold pointers to these members.
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  std::vector<Ref<engine::ui::Text>> labels_;
};

TEST_F(InteractionsTest, APlainPointIsUsableInItsFirstFrameWithOneIndicatorForLife) {
  Start<InteractionSystem>();
  const int point = Point({3, 0, 4});
  Frame();
  EXPECT_TRUE(Has<CanInteractObjectComp>(point));
  ASSERT_EQ(Count<common::SpawnPrefabComp>(), 1);
  int indicator = -1;
  ASSERT_TRUE(
      Get<InteractionIndicatorLinkComp>(point).InteractionIndicatorEntity.Unpack(ecs_, indicator));
  // The indicator entity carries its own spawn request and is also its target, so the spawned
  // object is to land on the entity the point already links to.
  const auto& spawn = Get<common::SpawnPrefabComp>(indicator);
  EXPECT_EQ(spawn.Entity, indicator);
  EXPECT_TRUE(spawn.ReuseEntity);
  EXPECT_EQ(spawn.Position, glm::vec3(3, 0, 4));
  // Ties the indicator to the point's life through a packed entity instead of a bare number.
  EXPECT_EQ(Get<common::DestroyOnDeleteComp>(indicator).Entity, ecs_.PackEntity(point));
  // WorldPos is the ground position and leaves out the height: (3, 0, 4) becomes (3, 4).
  EXPECT_EQ(Get<InteractionObjectComp>(point).WorldPos, glm::vec2(3, 4));
  Spawn();
  ecs_.DelEntity(indicator);  // gone first: never spawned again
  Frame();
  EXPECT_EQ(Count<common::SpawnPrefabComp>(), 0);
}

// Level 3 at level 2: a panel inside ActRadius that says one level more, gone outside, a new one
// inside again; exactly at ActRadius nothing changes.
TEST_F(InteractionsTest, ALockedPointShowsItsPanelOnlyWithinActRadius) {
  Start<InteractionSystem>();
  Level(2);
  const int point = Point({0, 0, 0}, 3);
  const int player = Player({6, 0, 0});  // at ActRadius
  Frame();
  EXPECT_FALSE(Has<CanInteractObjectComp>(point));
  EXPECT_EQ(Get<BlockedByPlayerLevelComp>(point).RequiredLevel, 3);
  EXPECT_FALSE(Get<BlockedByPlayerLevelComp>(point).Showed);
  // Height is ignored. The full distance here is about 6.6, which is beyond 6, but along the
  // ground it is 5.9, so the panel is requested.
  MoveTo(player, {5.9f, 3, 0});
  Frame();
  EXPECT_EQ(Count<common::SpawnPrefabComp>(), 1);
  Frame();  // the request waits for the spawn system: no update, no second panel
  EXPECT_EQ(Count<common::SpawnPrefabComp>(), 1);
  Spawn();
  // The label is written by a run that comes after the panel exists, so one more frame is needed
  // before the text can be read.
  Frame();
  ASSERT_EQ(labels_.size(), 1u);
  EXPECT_EQ(labels_[0]->GetText(), "will be available after 1 levels");
  MoveTo(player, {6, 0, 0});
  Frame();
  int panel = -1;
  ASSERT_TRUE(Get<BlockedByPlayerLevelComp>(point).PanelEntity.Unpack(ecs_, panel));
  EXPECT_FALSE(Has<common::DestroyComp>(panel)) << "kept at ActRadius";
  MoveTo(player, {0, 0, 6.5f});
  Frame();
  // The panel is only marked here; the test checks the request for destruction, not the removal of
  // the entity.
  EXPECT_TRUE(Has<common::DestroyComp>(panel));
  EXPECT_FALSE(Get<BlockedByPlayerLevelComp>(point).Showed);
  MoveTo(player, {0, 0, 1});
  Frame();
  // Spawn has already consumed the first request, so a count of 1 can only be the new panel's.
  EXPECT_EQ(Count<common::SpawnPrefabComp>(), 1) << "a fresh panel";
  EXPECT_TRUE(errors_.empty());
}

// The panel's spawn fails, its entity empties and goes, and another entity takes its number:
// walking out leaves that one alone.
TEST_F(InteractionsTest, AFailedPanelNeverTakesAnotherEntityWithIt) {
  Start<InteractionSystem>();
  const int point = Point({0, 0, 0}, 3);
  const int player = Player({1, 0, 0});
  Frame();
  int panel = -1;
  ASSERT_TRUE(Get<BlockedByPlayerLevelComp>(point).PanelEntity.Unpack(ecs_, panel));
  // The request sits on an entity of its own, so dropping it leaves the panel entity alive, to be
  // deleted separately below.
  for (int requester : ecs_.Filter<engine::ecs::Inc<common::SpawnPrefabComp>>().Entities()) {
    ecs_.DelEntity(requester);  // dropped by the spawn system
  }
  ecs_.DelEntity(panel);
  const int reused = ecs_.NewEntity();
  // Guards the premise: if the world did not hand out the freed number again, the rest of the test
  // would prove nothing.
  ASSERT_EQ(reused, panel);
  ecs_.GetPool<common::HumanComp>().Add(reused);
  Frame();
  // Going beyond the radius is what normally marks the panel for destruction. The point keeps a
  // packed entity, which must no longer unpack although the number is in use again.
  MoveTo(player, {20, 0, 0});
  Frame();
  EXPECT_FALSE(Has<common::DestroyComp>(reused));
  EXPECT_FALSE(Get<BlockedByPlayerLevelComp>(point).Showed);
}

TEST_F(InteractionsTest, APanelGoesWhenItsLockLifts) {
  Start<InteractionSystem>();
  const int point = Point({0, 0, 0}, 3);
  Player({1, 0, 0});
  Frame();
  Spawn();
  Frame();
  // The panel is looked up before the level changes, because the component that holds the link is
  // removed when the lock lifts.
  int panel = -1;
  ASSERT_TRUE(Get<BlockedByPlayerLevelComp>(point).PanelEntity.Unpack(ecs_, panel));
  // Reaching the required level exactly is enough: 3 against 3 unlocks.
  Level(3);
  Frame();
  EXPECT_TRUE(Has<CanInteractObjectComp>(point));
  EXPECT_FALSE(Has<BlockedByPlayerLevelComp>(point));
  EXPECT_TRUE(Has<common::DestroyComp>(panel));
}

// The cooldown ends in the frame its total reaches 0, and the point is usable in that run; a
// point switched on by a request hides its indicator when it stops being usable.
TEST_F(InteractionsTest, CooldownsAndVisibility) {
  Start<InteractionSystem>();
  const int point = Point({0, 0, 0});
  // Three frames of 0.125 s leave 0.125 of the 0.5, and the fourth brings it to exactly 0. These
  // values are exact in binary, so no rounding remainder can delay the end by a frame.
  ecs_.GetPool<InteractionCooldownComp>().Add(point).Timer = 0.5f;
  for (int i = 0; i < 3; ++i) Frame(0.125);
  EXPECT_TRUE(Has<InteractionCooldownComp>(point));
  EXPECT_FALSE(Has<CanInteractObjectComp>(point));
  Frame(0.125);  // the total reaches 0
  EXPECT_FALSE(Has<InteractionCooldownComp>(point));
  EXPECT_TRUE(Has<CanInteractObjectComp>(point));
  // The indicator has no scene object until its request is answered, and the lines below need that
  // object to read its active flag.
  Spawn();
  int indicator = -1;
  ASSERT_TRUE(
      Get<InteractionIndicatorLinkComp>(point).InteractionIndicatorEntity.Unpack(ecs_, indicator));
  auto& object = *Get<common::GameObjectComp>(indicator).GameObject;
  ecs_.GetPool<InteractionPointChangeVisibilityComp>().Add(point).IsActive = true;
  Frame();
  EXPECT_TRUE(Has<VisibleInteractionIndicatorComp>(point));
  EXPECT_TRUE(object.ActiveSelf());
  // Hiding takes two runs: the first finds the point unusable and leaves a visibility request, the
  // second carries it out on the object.
  ecs_.GetPool<DisableObjectInteractionComp>().Add(point);
  Frame();
  EXPECT_TRUE(object.ActiveSelf()) << "the request is served next frame";
  Frame();
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FALSE(Has<VisibleInteractionIndicatorComp>(point));
}

// Standing still, the body is drawn into the pose by min(1, 10 dt) a frame and "Action" reads the
// kind; moving the stick stops the pull and "Action" reads 0, as it does for a player without
// an interaction.
TEST_F(InteractionsTest, ThePoseAndTheActionParameter) {
  Start<InteractionAnimationSystem>();
  // Must outlive the frames below, since SetController is given its address.
  engine::anim::AnimatorController controller;
  controller.parameters = {
      {"Action", engine::anim::StringToHash("Action"), engine::anim::ParameterType::Int, 0}};
  // Gives a player an animator that knows "Action", the record through which the system finds it,
  // and an input component whose stick is at rest until the test moves it.
  auto animated = [&](int entity) {
    auto animator =
        Get<common::GameObjectComp>(entity).GameObject->AddComponent<engine::anim::Animator>();
    animator->SetController(&controller);
    ecs_.GetPool<animation_controller::AnimControllerComp>().Add(entity).Animator = animator;
    ecs_.GetPool<input::InputComp>().Add(entity);
    return animator;
  };
  const int robbing = Player({0, 0, 0});
  const int idle = Player({5, 0, 0});
  auto robber = animated(robbing);
  auto other = animated(idle);
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The target lies 1 m along x with a quarter turn about the vertical axis, so position and
  // rotation can be followed separately.
  ecs_.GetPool<InteractionComp>().Add(robbing) = {InteractionType::Rob, {1, 0, 0}, turned};
  const int hash = engine::anim::StringToHash("Action");
  // The factor is 10 * 0.05 = 0.5, so the body covers half the way and x goes from 0 to 0.5.
  Frame(0.05);
  auto& body = *Get<common::GameObjectComp>(robbing).Transform;
  EXPECT_NEAR(body.Position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(
      glm::dot(body.Rotation(), InteractionAnimationSystem::Lerp({1, 0, 0, 0}, turned, 0.5f)), 1.0f,
      1e-4f);
  EXPECT_EQ(robber->GetInteger(hash), 1);
  EXPECT_EQ(other->GetInteger(hash), 0);
  // 10 * 0.2 gives 2. Without the limit the body would overshoot from 0.5 to 1.5 instead of
  // stopping at 1.
  Frame(0.2);  // the factor stops at 1
  EXPECT_NEAR(body.Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(body.Rotation(), turned)), 1.0f, 1e-4f);
  // The target moves away together with the stick, so that a pull would show: with a factor of
  // 0.5, x would go from 1 to 2.
  Get<InteractionComp>(robbing).Position = {3, 0, 0};
  Get<input::InputComp>(robbing).Vector = {0, 1};
  Frame(0.05);
  EXPECT_NEAR(body.Position().x, 1.0f, 1e-4f) << "the stick steers";
  EXPECT_EQ(robber->GetInteger(hash), 0);
}

// A car driving into a point fires onInteract, or onInteractInactive while it cools down, and
// switches the point off; anything staying holds it off for 0.5 s at least; then it comes back
// with its indicator asked on and its collider made solid for the player on foot.
TEST_F(InteractionsTest, TheCarLogicDisablesHoldsAndRestores) {
  Start<car_logic::InteractionCarLogicSystem>();
  // Makes an entity whose object carries a link back to it; trigger events name their two sides by
  // that link.
  auto mono = [&](int entity) {
    auto go = Object(entity, {0, 0, 0});
    auto m = go->AddComponent<mono_links::MonoEntity>();
    m->Make(ecs_, entity);
    return m;
  };
  std::vector<std::string> calls;
  auto point = [&](const char* name, bool cooling) {
    const int p = ecs_.NewEntity();
    auto m = mono(p);
    auto& logic = ecs_.GetPool<car_logic::InteractionCarLogicComp>().Add(p);
    logic.disableTime = 0.2f;
    auto collider = m->GetGameObject().AddComponent<engine::physics::BoxCollider>();
    collider->SetTrigger(true);
    logic.collider = collider;
    // Copied into each listener, because the listeners run long after this lambda has returned.
    // The list of calls is captured by reference and outlives them in the test body.
    const std::string n = name;
    logic.onInteract.AddListener([&calls, n] { calls.push_back(n + " interact"); });
    logic.onInteractInactive.AddListener([&calls, n] { calls.push_back(n + " inactive"); });
    logic.onRestore.AddListener([&calls, n] { calls.push_back(n + " restore"); });
    // 5 s is far longer than the 0.21 s this test runs, so the point is cooling down throughout.
    if (cooling) ecs_.GetPool<InteractionCooldownComp>().Add(p).Timer = 5;
    return std::pair{p, m};
  };
  auto [plain, plainMono] = point("plain", false);
  auto [cooling, coolingMono] = point("cooling", true);
  const int car = ecs_.NewEntity();
  auto carMono = mono(car);
  ecs_.GetPool<car::CarComp>().Add(car);
  const int human = ecs_.NewEntity();
  auto humanMono = mono(human);
  ecs_.GetPool<common::HumanComp>().Add(human);
  Player({0, 0, 0});
  // Puts an event on a fresh entity, so several events of one type can wait for the same frame.
  // The event's type selects the pool.
  auto trigger = [&](auto event, Ref<mono_links::MonoEntity> sender,
                     Ref<mono_links::MonoEntity> other) {
    event.SenderMonoEntity = sender;
    event.ColliderMonoEntity = other;
    ecs_.GetPool<decltype(event)>().Add(ecs_.NewEntity()) = event;
  };
  // The sender is the point's trigger and the other side is whatever entered it.
  trigger(physics::events::OnTriggerEnterEvent{}, plainMono, carMono);
  trigger(physics::events::OnTriggerEnterEvent{}, coolingMono, carMono);
  trigger(physics::events::OnTriggerEnterEvent{}, plainMono, humanMono);  // not a car
  Frame(0.01);
  EXPECT_EQ(calls, (std::vector<std::string>{"plain interact", "cooling inactive"}));
  for (int p : {plain, cooling}) {
    EXPECT_TRUE(Has<InteractionManualDisableComp>(p));
    EXPECT_TRUE(Has<car_logic::InteractionCarLogicDisabledComp>(p));
  }
  // The test ends the life of an event by hand; one left in the pool would still be there in the
  // next run.
  ecs_.GetPool<physics::events::OnTriggerEnterEvent>().DelAll();
  trigger(physics::events::OnTriggerStayEvent{}, plainMono, humanMono);
  Frame(0.1);
  // The person who stayed raised the remaining time to 0.5, and the same run then took off its
  // 0.1.
  EXPECT_NEAR(Get<car_logic::InteractionCarLogicDisabledComp>(plain).Time, 0.4f, 1e-4f);
  ecs_.GetPool<physics::events::OnTriggerStayEvent>().DelAll();
  // With this frame the cooling point has waited out its 0.2 s, while the plain one, with no one
  // staying any more, still has about 0.3 left.
  Frame(0.1);
  EXPECT_EQ(calls.back(), "cooling restore");
  EXPECT_TRUE(Get<InteractionPointChangeVisibilityComp>(cooling).IsActive);
  EXPECT_FALSE(Has<InteractionManualDisableComp>(cooling));
  // The collider was made a trigger when the point was built, so reading false here shows that the
  // restore changed it.
  EXPECT_FALSE(Get<car_logic::InteractionCarLogicComp>(cooling).collider->IsTrigger());
  EXPECT_TRUE(Has<InteractionManualDisableComp>(plain)) << "held by the one who stayed";
}

}  // namespace
