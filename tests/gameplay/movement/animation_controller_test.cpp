/*
 * Checks how the animation controller system turns the state of characters into animator
 * parameters, and how the animators in turn carry bodies and navigation agents. The monster takes
 * its walk from the stick unless it is being led; other characters take theirs from their agent.
 * All of them share one small controller with a single walking state, but keep their own parameter
 * values. Where movement matters, a test uses Step, which writes the parameters and then ticks the
 * scene; the rest run single frames and read the parameters back by name.
 */
#include "gameplay/movement/animation_controller_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../ecs_scene_fixture.h"
#include "core/config/gun_config.h"
#include "core/mono_links/mono_entity.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/blend_tree.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "gameplay/movement/root_motion_helper.h"
#include "tests/engine/nav/nav_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using animation_controller::AnimatorSpeedLerpComp;
using animation_controller::ChangeAnimatorSpeedComp;
using engine::anim::StringToHash;

// The hashes have to come from the same spelling as the controller's parameter names, since
// parameters are looked up by hash.
const int kForward = StringToHash("Forward&Back");
const int kSpeed = StringToHash("AnimatorSpeed");

// A monster whose walk is a 1D blend on "Forward&Back": standing at 0, 4 m/s forward at 10; the
// state plays at twice its speed times "AnimatorSpeed".
class AnimationControllerTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    // "AnimatorSpeed" starts at 1 because it multiplies the speed of the state; at 0 the walk
    // would stand still.
    controller_.parameters = {{"Forward&Back", kForward, engine::anim::ParameterType::Float, 0},
                              {"AnimatorSpeed", kSpeed, engine::anim::ParameterType::Float, 1}};
    for (const char* contact : {"Collide", "AttackPositionHeight", "Size"})
      controller_.parameters.push_back(
          {contact, StringToHash(contact), engine::anim::ParameterType::Float, 0});
    // All of these start at 0, which reads as false for bools and triggers, so a true value found
    // later was written during the test.
    for (const auto& [name, type] :
         std::vector<std::pair<std::string, engine::anim::ParameterType>>{
             {"IsGrounded", engine::anim::ParameterType::Bool},
             {"Flailing", engine::anim::ParameterType::Bool},
             {"Panic", engine::anim::ParameterType::Bool},
             {"Gender", engine::anim::ParameterType::Float},
             {"StandWalkRun_Type", engine::anim::ParameterType::Float},
             {"StandUp", engine::anim::ParameterType::Trigger},
             {"FaceUp", engine::anim::ParameterType::Bool},
             {"WeaponType", engine::anim::ParameterType::Float},
             {"WeaponActivity", engine::anim::ParameterType::Float},
             {"Attack", engine::anim::ParameterType::Trigger}})
      controller_.parameters.push_back({name, StringToHash(name), type, 0});
    auto tree = std::make_shared<engine::anim::BlendTree1D>();
    tree->parameter = kForward;
    // The children have no clips, just a threshold and a root velocity. The blend is linear
    // between them: a value of 5 gives 2 m/s.
    tree->children = {{0, nullptr, {0, 0, 0}}, {10, nullptr, {0, 0, 4}}};
    engine::anim::State walk;
    walk.name = "Locomotion";
    walk.hash = StringToHash(walk.name);
    // Multiplied by the parameter below: with "AnimatorSpeed" at 0.5 the state plays at 1.
    walk.speed = 2;
    walk.speedParameterActive = true;
    walk.speedParameter = kSpeed;
    walk.blendTree = tree;
    engine::anim::Layer layer;
    layer.states = {walk};
    controller_.layers = {layer};

    monster_ = NewObjectEntity({0, 0, 0}, "Monster");
    auto& go = *Get<common::GameObjectComp>(monster_).GameObject;
    // Turned by 90 degrees about y, so walking forward along the body's +z moves it along +x in
    // the world.
    go.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    animator_ = go.AddComponent<engine::anim::Animator>();
    // Passed by address, so characters share the states and parameters defined above. The fixture
    // owns the controller.
    animator_->SetController(&controller_);
    go.AddComponent<animation_controller::RootMotionHelper>();  // without physics: moves the
                                                                // transform
    Add<player::PlayerComp>(monster_);
    Add<input::InputComp>(monster_);
    Add<animation_controller::AnimControllerComp>(monster_).Animator = animator_;
    // A full stick gives 1 x 10, the far end of the blend, which is 4 m/s before the state speeds.
    config_.UnitSpeed = 10;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    // The configuration and the player service are passed by address, so a test can change the
    // playback multiplier after setup.
    systems_->Add<animation_controller::AnimationControllerSystem>().Inject(
        &config_, &playerService_, &scene_.GetTime());
    systems_->Init();
  }
  // The systems write the parameters, then the frame's animators move the body.
  void Step(float dt) {
    // The order matters: the tick plays the walk with the values written just before it, not with
    // those of the previous step.
    systems_->Run();
    scene_.Tick(dt);
  }
  float Speed() { return animator_->GetFloat(kSpeed); }
  // A character of its own with the same controller.
  int Character(const char* name, engine::scene::Ref<engine::anim::Animator>& animator) {
    // It has neither the player nor the input component, so the stick does not drive it and its
    // walk has to come from an agent.
    const int e = NewObjectEntity({0, 0, 0}, name);
    animator = Get<common::GameObjectComp>(e).GameObject->AddComponent<engine::anim::Animator>();
    animator->SetController(&controller_);
    Add<animation_controller::AnimControllerComp>(e).Animator = animator;
    return e;
  }
  // The entity's navigation agent on a baked floor, and an obstacle on its body.
  engine::scene::Ref<engine::nav::NavMeshAgent> NavAgent(
      int e, engine::scene::Ref<engine::nav::NavMeshObstacle>* obstacle = nullptr) {
    auto& go = TransformOf(e).GetGameObject();
    auto agent = go.AddComponent<engine::nav::NavMeshAgent>();
    Add<movement::NavAgentComp>(e).agent = agent;
    // Without an output argument the entity gets no obstacle at all.
    if (obstacle) {
      *obstacle = go.AddComponent<engine::nav::NavMeshObstacle>();
      Add<movement::NavObstacleComp>(e).obstacle = *obstacle;
    }
    return agent;
  }
  // Also used for the triggers "StandUp", "FaceUp" aside, and "Attack". The controller has no
  // transitions that would consume a trigger, so one that fired stays readable until it is reset.
  static bool Bool(const engine::scene::Ref<engine::anim::Animator>& a, const char* name) {
    return a->GetBool(StringToHash(name));
  }
  static float Float(const engine::scene::Ref<engine::anim::Animator>& a, const char* name) {
    return a->GetFloat(StringToHash(name));
  }

  engine::anim::AnimatorController controller_;
  tarnwell::core::configs::GameConfig config_;
  tarnwell::player::PlayerService playerService_;
  engine::scene::Ref<engine::anim::Animator> animator_;
  int monster_ = -1;
};

TEST_F(AnimationControllerTest, TheWalkCarriesTheBodyAtTheBlendsRootSpeedTimesTheStateSpeeds) {
  struct Case {
    glm::vec2 stick;
    float animatorSpeed;
    float playback;
    float metresPerSecond;  // 4 x (|stick| x 10 / 10) x 2 x AnimatorSpeed x playback
  };
  // The second stick has length 1, so the blend is at 4 m/s, and 4 x 2 x 0.5 x 1.5 = 6. The third
  // gives a parameter of 5, so 2 m/s, and 2 x 2 = 4.
  const Case cases[] = {
      {{0, 1}, 1.0f, 1.0f, 8.0f},
      {{0.6f, 0.8f}, 0.5f, 1.5f, 6.0f},
      {{0, 0.5f}, 1.0f, 1.0f, 4.0f},
      {{0, 0}, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.stick.x << "," << c.stick.y << " x" << c.animatorSpeed << " x" << c.playback);
    Get<input::InputComp>(monster_).Vector = c.stick;
    animator_->SetFloat(kSpeed, c.animatorSpeed);
    playerService_.playerSpeedMult = c.playback;
    // A step of zero length, so the measurement starts with this case's values in place and
    // without any distance covered.
    Step(0.0f);  // the parameters reach the animator
    const glm::vec3 start = TransformOf(monster_).Position();
    // Ten steps of 0.1 s make one second, so the distance moved equals the speed in metres per
    // second.
    for (int i = 0; i < 10; ++i) Step(0.1f);
    const glm::vec3 moved = TransformOf(monster_).Position() - start;
    EXPECT_NEAR(moved.x, c.metresPerSecond, 1e-3f) << "forward, turned by the body's heading";
    // Even the diagonal stick moves the body straight ahead: its length sets the walk, and its
    // direction does not turn the body here.
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(animator_->Speed(), c.playback);
  }
}

TEST_F(AnimationControllerTest, ASecondSpeedRequestRestartsTheBlendFromTheValueReached) {
  Add<ChangeAnimatorSpeedComp>(monster_).Speed = 2;
  // A blend takes 0.5 s. From 1 towards 2, after 0.3 s, the value is 1 + 0.6 x 1 = 1.6.
  for (int i = 0; i < 3; ++i) Frame(0.1);  // 0.3 s of blending
  EXPECT_NEAR(Speed(), 1.6f, 1e-4f);
  Add<ChangeAnimatorSpeedComp>(monster_).Speed = 0;
  Frame(0.25);
  // The request is consumed at once; from here on the blend lives in its own component, with its
  // own start value.
  EXPECT_FALSE(Has<ChangeAnimatorSpeedComp>(monster_));
  EXPECT_NEAR(Get<AnimatorSpeedLerpComp>(monster_).FromValue, 1.6f, 1e-4f);
  // Half of the way from 1.6 to 0 is 0.8. Starting again from 1 or 2 would give 0.5 or 1.
  EXPECT_NEAR(Speed(), 0.8f, 1e-4f) << "half way through the second blend's 0.5 s";
  // 0.75 s after the second request: the value arrived at 0.5 s, but the component is still there.
  for (int i = 0; i < 2; ++i) Frame(0.25);
  EXPECT_NEAR(Speed(), 0.0f, 1e-5f);
  EXPECT_TRUE(Has<AnimatorSpeedLerpComp>(monster_)) << "kept writing the target until 1 s";
  // At 1.25 s the blend is over and its component is gone.
  for (int i = 0; i < 2; ++i) Frame(0.25);
  EXPECT_FALSE(Has<AnimatorSpeedLerpComp>(monster_));
}

// What the body presses against reaches the animator; without a contact "Collide" drops to 0.
TEST_F(AnimationControllerTest, TheBodysContactReachesTheAnimator) {
  auto& with = Add<vulkrag::PlayerCollidingWithComp>(monster_);
  with = {vulkrag::CollidingWith::Npc, 0.25f, 9.0f};
  Frame();
  // The kind of contact arrives as a number, 3 for an NPC, while the height and size pass through
  // unchanged.
  EXPECT_EQ(animator_->GetFloat(StringToHash("Collide")), 3.0f);
  EXPECT_EQ(animator_->GetFloat(StringToHash("AttackPositionHeight")), 0.25f);
  EXPECT_EQ(animator_->GetFloat(StringToHash("Size")), 9.0f);
  // Removing the component is how a contact ends, so the system has to write the 0 itself.
  ecs_.GetPool<vulkrag::PlayerCollidingWithComp>().Del(monster_);
  Frame();
  EXPECT_EQ(animator_->GetFloat(StringToHash("Collide")), 0.0f);
}

TEST_F(AnimationControllerTest, TheMonsterFlailsOnlyBelowTheWorldAndShowsItsGroundCheck) {
  Add<physics::GroundCheckComp>(monster_).IsGrounded = true;
  struct Case {
    float height;
    // The limit is strict: at -5.5 the monster does not flail yet, at -5.6 it does.
    bool flailing;
  } cases[] = {{3.0f, false}, {-5.5f, false}, {-5.6f, true}};
  for (const Case& c : cases) {
    TransformOf(monster_).SetPosition({0, c.height, 0});
    Frame();
    EXPECT_EQ(Bool(animator_, "Flailing"), c.flailing) << c.height;
    // The ground check is shown as it is, even at the height where the monster flails.
    EXPECT_TRUE(Bool(animator_, "IsGrounded"));
  }
}

TEST_F(AnimationControllerTest, NpcsCollapseTheirRangesOnceAndWalkAtTheirAgentsSpeed) {
  engine::scene::Ref<engine::anim::Animator> a, b;
  const int walker = Character("Walker", a);
  auto& agent = Add<movement::AgentComp>(walker);
  // The starting speed of 0.5 lies outside the range 1 to 2 given below, so a speed inside it must
  // have been picked by the system.
  agent = {.speed = 0.5f, .originalSpeed = 0.5f, .hasTarget = true};
  auto& params = Add<animation_controller::AnimParamsComp>(walker);
  // The order is speed, type and gender. The gender range holds a single value, so the test can
  // expect exactly 1.
  params = {{1.0f, 2.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
  const int fixed = Character("Fixed", b);
  // The speed 1.3 lies outside the single-value range of 1.2, so using that range would change it.
  Add<movement::AgentComp>(fixed) = {.speed = 1.3f, .originalSpeed = 1.3f};
  Add<animation_controller::AnimParamsComp>(fixed).speedRange = {1.2f, 1.2f};
  Add<npc::PanicActivatedComp>(walker);
  Frame();
  const float speed = Get<movement::AgentComp>(walker).speed;
  EXPECT_GE(speed, 1.0f);
  EXPECT_LE(speed, 2.0f);
  EXPECT_EQ(Get<movement::AgentComp>(walker).originalSpeed, speed);
  // Collapsing makes both ends of the range equal to the picked speed. A range of one value is not
  // used again, which is what keeps the speed stable in later frames.
  EXPECT_EQ(Get<animation_controller::AnimParamsComp>(walker).speedRange, glm::vec2(speed));
  EXPECT_FLOAT_EQ(Float(a, "Forward&Back"), speed);
  EXPECT_FLOAT_EQ(Float(a, "Gender"), 1.0f);
  EXPECT_EQ(Float(a, "StandWalkRun_Type"),
            Get<animation_controller::AnimParamsComp>(walker).typeRange.x);
  EXPECT_TRUE(Bool(a, "Panic"));
  EXPECT_FLOAT_EQ(Get<movement::AgentComp>(fixed).speed, 1.3f) << "a range of one value is unused";
  EXPECT_FLOAT_EQ(Float(b, "Forward&Back"), 0.0f) << "no target: standing";

  ecs_.GetPool<npc::PanicActivatedComp>().Del(walker);
  // Blocking takes the walk to 0 but leaves the speed in the agent component, ready for when the
  // block ends.
  Add<movement::BlockMovementComp>(walker);
  Frame();
  EXPECT_FALSE(Bool(a, "Panic"));
  EXPECT_FLOAT_EQ(Float(a, "Forward&Back"), 0.0f) << "blocked";
  EXPECT_EQ(Get<movement::AgentComp>(walker).speed, speed) << "collapsed once";
  // With the block lifted and the speed raised to 9, a write to this animator would show as 9
  // instead of the old 0.
  a->SetEnabled(false);
  Get<movement::AgentComp>(walker).speed = 9.0f;
  ecs_.GetPool<movement::BlockMovementComp>().Del(walker);
  Frame();
  EXPECT_FLOAT_EQ(Float(a, "Forward&Back"), 0.0f) << "a disabled animator is left alone";
}

TEST_F(AnimationControllerTest, ALedMonsterWalksWithItsAgentUntilTheStickOrTheLeadersDeath) {
  const int leader = ecs_.NewEntity();
  // Used twice, for the stick and for the leader's death, since the first round ends with the
  // following removed.
  auto lead = [&] {
    auto& follow = Add<movement::AgentFollowComp>(monster_);
    follow.FollowEntity = ecs_.PackEntity(leader);
    Add<movement::AgentComp>(monster_) = {.speed = 2.0f, .hasTarget = true};
  };
  lead();
  Frame();
  EXPECT_FLOAT_EQ(Float(animator_, "Forward&Back"), 2.0f);
  // The smallest touch is enough. Its walk is 0.1 x 10 = 1, which differs from the agent's speed
  // of 2.
  Get<input::InputComp>(monster_).Vector = {0.0f, 0.1f};
  Frame();
  EXPECT_FALSE(Has<movement::AgentFollowComp>(monster_)) << "touching the stick ends it at once";
  EXPECT_FLOAT_EQ(Float(animator_, "Forward&Back"), 1.0f) << "the stick's walk";
  Get<input::InputComp>(monster_).Vector = {0.0f, 0.0f};
  // lead() adds a new agent component, so the one left from the first round has to go first.
  ecs_.GetPool<movement::AgentComp>().Del(monster_);
  lead();
  // The leader's entity still exists and is only marked dead, and the stick is at rest, so the
  // mark alone ends the following.
  Add<death::DeadComp>(leader);
  Frame();
  EXPECT_FALSE(Has<movement::AgentFollowComp>(monster_));
}

TEST_F(AnimationControllerTest, ARagdollGetsItsStandUpTriggerOnceAndLockedCharactersStand) {
  engine::scene::Ref<engine::anim::Animator> a;
  const int body = Character("Body", a);
  Add<rag_doll::RagDollComp>(body);
  auto& active = Add<rag_doll::ActiveRagDollComp>(body);
  // SetTrigger asks for the stand-up and TriggerIsSet records that it was fired, which stops the
  // next frame from firing it again.
  active.SetTrigger = true;
  active.FaceUp = true;
  Frame();
  EXPECT_TRUE(Bool(a, "StandUp"));
  EXPECT_TRUE(Bool(a, "FaceUp"));
  EXPECT_TRUE(Get<rag_doll::ActiveRagDollComp>(body).TriggerIsSet);
  // Reset by hand, as no transition consumes it here. Otherwise the old trigger would hide whether
  // a second one was fired.
  a->ResetTrigger(StringToHash("StandUp"));
  Frame();
  EXPECT_FALSE(Bool(a, "StandUp")) << "fired once";

  Add<animation_controller::LockCharacterMoveComp>(monster_);
  // A full stick would give 10, so the 0 below comes from the lock.
  Get<input::InputComp>(monster_).Vector = {0.0f, 1.0f};
  Frame();
  EXPECT_FLOAT_EQ(Float(animator_, "Forward&Back"), 0.0f);
}

// The animated body drags its navigation agent along: the agent gets the NPC's speed and the
// animation's root position, and the walk follows the agent's velocity.
TEST_F(AnimationControllerTest, AnNpcsNavigationAgentFollowsTheAnimatedBody) {
  // The floor comes first, because the agent is expected to be on the mesh as soon as it is added.
  nav_test::BakeFloor(scene_);
  engine::scene::Ref<engine::anim::Animator> a;
  const int walker = Character("Walker", a);
  Get<common::GameObjectComp>(walker)
      .GameObject->AddComponent<animation_controller::RootMotionHelper>();
  auto agent = NavAgent(walker);
  // This separates the agent from the body: the animation moves the body, and the system has to
  // bring the agent along.
  agent->SetUpdatePosition(false);  // the animation moves the body
  ASSERT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
  Add<movement::AgentComp>(walker) = {.hasTarget = true};
  Add<animation_controller::AnimParamsComp>(walker).speedRange = {3.0f, 4.0f};
  // A step of zero length picks the speed and hands it to the agent before anything has moved.
  Step(0.0f);
  const float speed = Get<movement::AgentComp>(walker).speed;
  EXPECT_FLOAT_EQ(agent->Speed(), speed) << "the collapsed speed reaches the agent";
  for (int i = 0; i < 10; ++i) Step(0.1f);
  // One more run without a tick, so the agent is dragged to the root position that the last tick
  // produced. Without it the agent would be compared with a position it was not given yet.
  systems_->Run();
  // At a parameter of 3 the blend gives 1.2 m/s, doubled by the state to 2.4. The walk follows the
  // agent's actual velocity, so the bound of 1 m leaves room for a slower start.
  EXPECT_GT(TransformOf(walker).Position().z, 1.0f) << "the animation walked the body";
  const glm::vec3 dragged = agent->NextPosition() - a->RootPosition();
  EXPECT_NEAR(glm::length(glm::vec2(dragged.x, dragged.z)), 0.0f, 1e-3f)
      << "the agent was dragged to where the animation takes the body (at the mesh's height)";
  EXPECT_GT(Float(a, "Forward&Back"), 0.0f);
  EXPECT_NEAR(Float(a, "Forward&Back"), glm::length(agent->Velocity()), 1e-4f);

  // The stopped flag comes before the velocity: the agent may still be moving, but the walk is 0.
  Get<movement::AgentComp>(walker).isStopped = true;
  Step(0.1f);
  EXPECT_FLOAT_EQ(Float(a, "Forward&Back"), 0.0f)
      << "standing: not walking whatever the agent does";
}

// A led monster's agent is switched on (its obstacle off) and walks it; once the stick ends the
// following, the next frame switches the agent off and the obstacle back on.
TEST_F(AnimationControllerTest, ALedMonstersNavigationAgentIsOnOnlyWhileItFollows) {
  nav_test::BakeFloor(scene_);
  engine::scene::Ref<engine::nav::NavMeshObstacle> obstacle;
  auto agent = NavAgent(monster_, &obstacle);
  // Starts switched off, so the first frame has to enable it because of the following.
  agent->SetEnabled(false);
  // Any living entity will do as a leader; it needs no position, since the monster's own agent
  // component provides the walk.
  Add<movement::AgentFollowComp>(monster_).FollowEntity = ecs_.PackEntity(ecs_.NewEntity());
  Add<movement::AgentComp>(monster_) = {.speed = 2.5f, .hasTarget = true};
  Frame();
  EXPECT_TRUE(agent->Enabled());
  EXPECT_FALSE(obstacle->Enabled());
  EXPECT_FLOAT_EQ(agent->Speed(), 2.5f);
  // With a navigation agent the walk is its actual velocity. Without one, as in the led monster's
  // test above, it is the speed of the agent component.
  EXPECT_FLOAT_EQ(Float(animator_, "Forward&Back"), glm::length(agent->Velocity()));

  // Sideways counts as well: the length of 1 gives the walk of 10 expected at the end.
  Get<input::InputComp>(monster_).Vector = {1.0f, 0.0f};
  Frame();
  EXPECT_FALSE(Has<movement::AgentFollowComp>(monster_));
  // The agent was handled as following in this frame, so the removal takes effect for it one frame
  // later. Code that relies on the agent being off right after the stick is touched would be too
  // early.
  EXPECT_TRUE(agent->Enabled()) << "switched off only in the next frame";
  Frame();
  EXPECT_FALSE(agent->Enabled());
  EXPECT_TRUE(obstacle->Enabled());
  EXPECT_FLOAT_EQ(Float(animator_, "Forward&Back"), 10.0f) << "the stick walks it again";
}

// An armed NPC walks at its agent's speed but keeps its gait and gender ranges; a holder without
// a gun configuration is left alone.
TEST_F(AnimationControllerTest, AGunHolderWalksAtItsAgentsSpeedOnlyWithAGun) {
  engine::scene::Ref<engine::anim::Animator> armed, unarmed;
  const int holder = Character("Holder", armed);
  Add<shoot::GunHolderComp>(holder).gunConfig =
      std::make_shared<tarnwell::core::configs::GunConfig>();
  Add<movement::AgentComp>(holder) = {.speed = 1.5f, .hasTarget = true};
  // The speed range has a single value, so the speed stays at 1.5. The other two are open ranges,
  // so a collapse of either would be visible.
  Add<animation_controller::AnimParamsComp>(holder) = {{1.5f, 1.5f}, {0.0f, 1.0f}, {0.0f, 1.0f}};
  const int gunless = Character("Gunless", unarmed);
  // The holder component has no gun configuration. The target and speed added next would give a
  // walk of 1.5 if this character were handled.
  Add<shoot::GunHolderComp>(gunless);
  Add<movement::AgentComp>(gunless) = {.speed = 1.5f, .hasTarget = true};
  Frame();
  EXPECT_FLOAT_EQ(Float(armed, "Forward&Back"), 1.5f);
  EXPECT_EQ(Get<animation_controller::AnimParamsComp>(holder).typeRange, glm::vec2(0.0f, 1.0f))
      << "gun holders stop before the gait";
  EXPECT_FLOAT_EQ(Float(unarmed, "Forward&Back"), 0.0f);
}

// A person holding a two-hands gun whose model has an animator of its own: the holder shows the
// gun's type and how far it is raised, and this frame's attack fires both animators' "Attack";
// knocked over, the gun's trigger is reset with the stand-up.
TEST_F(AnimationControllerTest, AGunHoldersAttackReachesItsAnimatorAndItsGuns) {
  engine::scene::Ref<engine::anim::Animator> person, gun;
  const int holder = Character("Person", person);
  const int gunEntity = Character("Gun", gun);
  auto& gunObject = *Get<common::GameObjectComp>(gunEntity).GameObject;
  // Ties the gun's object to its entity, which is how the holder's attack finds the gun's own
  // animator.
  auto mono = gunObject.AddComponent<mono_links::MonoEntity>();
  mono->Make(ecs_, gunEntity);
  auto config = std::make_shared<tarnwell::core::configs::GunConfig>();
  // The animation type reaches the holder's animator as a number, 3 for this one.
  config->animationType = tarnwell::core::configs::GunAnimationType::TwoHandsGun;
  auto& held = Add<shoot::GunHolderComp>(holder);
  held.gunConfig = config;
  held.gunObject = &gunObject;
  held.gunMonoEntity = mono;
  // The gun's state is kept on the holder, not on the gun's entity, and is passed on as it is.
  Add<guns::GunStateComp>(holder).Value = 0.75f;
  Frame();
  EXPECT_FLOAT_EQ(Float(person, "WeaponType"), 3.0f);
  EXPECT_FLOAT_EQ(Float(person, "WeaponActivity"), 0.75f);
  EXPECT_FLOAT_EQ(Float(person, "Forward&Back"), 0.0f) << "no agent: standing";
  EXPECT_FALSE(Bool(person, "Attack"));
  EXPECT_FALSE(Bool(gun, "Attack"));

  // Nothing in this fixture takes the attack away after a frame, so the test removes it further
  // down.
  Add<shoot::AttackComp>(holder);
  Frame();
  EXPECT_TRUE(Bool(person, "Attack"));
  EXPECT_TRUE(Bool(gun, "Attack")) << "the gun's own animator shoots too";

  Add<rag_doll::RagDollComp>(holder);
  // The gun's trigger from the attack above is still pending at this point, so the stand-up has
  // something to reset.
  Add<rag_doll::ActiveRagDollComp>(holder).SetTrigger = true;
  ecs_.GetPool<shoot::AttackComp>().Del(holder);
  Frame();
  EXPECT_TRUE(Bool(person, "StandUp"));
  EXPECT_FALSE(Bool(gun, "Attack")) << "a knocked-over holder's gun does not fire";

  // The gun's entity gone (or the gun not made into one): the holder alone fires.
  person->ResetTrigger(StringToHash("Attack"));
  // The entity goes, but the gun's object and animator stay, so its trigger can still be read
  // afterwards.
  ecs_.DelEntity(gunEntity);
  // The holder still has its ragdoll components, with the stand-up already fired, and that does
  // not keep a new attack from reaching its animator.
  Add<shoot::AttackComp>(holder);
  Frame();
  EXPECT_TRUE(Bool(person, "Attack"));
  EXPECT_FALSE(Bool(gun, "Attack"));
}

}  // namespace
