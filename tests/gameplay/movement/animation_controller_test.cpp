#include "gameplay/movement/animation_controller_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../ecs_scene_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/blend_tree.h"
#include "gameplay/movement/root_motion_helper.h"

namespace {

using namespace tarnwell::core::ecs;
using animation_controller::AnimatorSpeedLerpComp;
using animation_controller::ChangeAnimatorSpeedComp;
using engine::anim::StringToHash;

const int kForward = StringToHash("Forward&Back");
const int kSpeed = StringToHash("AnimatorSpeed");

// A monster whose walk is a 1D blend on "Forward&Back": standing at 0, 4 m/s forward at 10; the
// state plays at twice its speed times "AnimatorSpeed".
class AnimationControllerTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    controller_.parameters = {{"Forward&Back", kForward, engine::anim::ParameterType::Float, 0},
                              {"AnimatorSpeed", kSpeed, engine::anim::ParameterType::Float, 1}};
    for (const char* contact : {"Collide", "AttackPositionHeight", "Size"})
      controller_.parameters.push_back(
          {contact, StringToHash(contact), engine::anim::ParameterType::Float, 0});
    auto tree = std::make_shared<engine::anim::BlendTree1D>();
    tree->parameter = kForward;
    tree->children = {{0, nullptr, {0, 0, 0}}, {10, nullptr, {0, 0, 4}}};
    engine::anim::State walk;
    walk.name = "Locomotion";
    walk.hash = StringToHash(walk.name);
    walk.speed = 2;
    walk.speedParameterActive = true;
    walk.speedParameter = kSpeed;
    walk.blendTree = tree;
    engine::anim::Layer layer;
    layer.states = {walk};
    controller_.layers = {layer};

    monster_ = NewObjectEntity({0, 0, 0}, "Monster");
    auto& go = *Get<common::GameObjectComp>(monster_).GameObject;
    go.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    animator_ = go.AddComponent<engine::anim::Animator>();
    animator_->SetController(&controller_);
    go.AddComponent<animation_controller::RootMotionHelper>();  // without physics: moves the
                                                                // transform
    Add<player::PlayerComp>(monster_);
    Add<input::InputComp>(monster_);
    Add<animation_controller::AnimControllerComp>(monster_).Animator = animator_;
    config_.UnitSpeed = 10;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<animation_controller::AnimationControllerSystem>().Inject(
        &config_, &playerService_, &scene_.GetTime());
    systems_->Init();
  }
  // The systems write the parameters, then the frame's animators move the body.
  void Step(float dt) {
    systems_->Run();
    scene_.Tick(dt);
  }
  float Speed() { return animator_->GetFloat(kSpeed); }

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
    Step(0.0f);  // the parameters reach the animator
    const glm::vec3 start = TransformOf(monster_).Position();
    for (int i = 0; i < 10; ++i) Step(0.1f);
    const glm::vec3 moved = TransformOf(monster_).Position() - start;
    EXPECT_NEAR(moved.x, c.metresPerSecond, 1e-3f) << "forward, turned by the body's heading";
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(animator_->Speed(), c.playback);
  }
}

TEST_F(AnimationControllerTest, ASecondSpeedRequestRestartsTheBlendFromTheValueReached) {
  Add<ChangeAnimatorSpeedComp>(monster_).Speed = 2;
  for (int i = 0; i < 3; ++i) Frame(0.1);  // 0.3 s of blending
  EXPECT_NEAR(Speed(), 1.6f, 1e-4f);
  Add<ChangeAnimatorSpeedComp>(monster_).Speed = 0;
  Frame(0.25);
  EXPECT_FALSE(Has<ChangeAnimatorSpeedComp>(monster_));
  EXPECT_NEAR(Get<AnimatorSpeedLerpComp>(monster_).FromValue, 1.6f, 1e-4f);
  EXPECT_NEAR(Speed(), 0.8f, 1e-4f) << "half way through the second blend's 0.5 s";
  for (int i = 0; i < 2; ++i) Frame(0.25);
  EXPECT_NEAR(Speed(), 0.0f, 1e-5f);
  EXPECT_TRUE(Has<AnimatorSpeedLerpComp>(monster_)) << "kept writing the target until 1 s";
  for (int i = 0; i < 2; ++i) Frame(0.25);
  EXPECT_FALSE(Has<AnimatorSpeedLerpComp>(monster_));
}

// What the body presses against reaches the animator; without a contact "Collide" drops to 0.
TEST_F(AnimationControllerTest, TheBodysContactReachesTheAnimator) {
  auto& with = Add<vulkrag::PlayerCollidingWithComp>(monster_);
  with = {vulkrag::CollidingWith::Npc, 0.25f, 9.0f};
  Frame();
  EXPECT_EQ(animator_->GetFloat(StringToHash("Collide")), 3.0f);
  EXPECT_EQ(animator_->GetFloat(StringToHash("AttackPositionHeight")), 0.25f);
  EXPECT_EQ(animator_->GetFloat(StringToHash("Size")), 9.0f);
  ecs_.GetPool<vulkrag::PlayerCollidingWithComp>().Del(monster_);
  Frame();
  EXPECT_EQ(animator_->GetFloat(StringToHash("Collide")), 0.0f);
}

}  // namespace
