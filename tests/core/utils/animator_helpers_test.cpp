/*
 * Drives animator state behaviours and simple transform animations frame by frame, then checks the
 * parameters, layer weights and transforms they leave behind. The animator tests build a
 * controller from JSON around one state that carries the behaviours under test; the first update
 * enters that state and later ones do its per-frame work. Some tests update one animator directly,
 * others tick the whole world. The transform tests also attach a task scheduler to the world and
 * count frames to reach known points of an animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/utils/anim/animator_extensions.h"
#include "core/utils/anim/simple_animations.h"
#include "core/utils/anim/state_behaviours.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour_types.h"
#include "engine/scene/world.h"
#include "engine/tasks/world_tasks.h"

namespace {

using engine::anim::Animator;
using engine::anim::ParameterType;
using engine::anim::StringToHash;
using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::World;

// Frame counts convert directly to time: 6 frames are 0.1 s and 60 frames are one second.
constexpr double kFrame = 1.0 / 60.0;

// One animator whose base layer plays a state carrying the given behaviours, and an "Other"
// state without any. Parameters: In, Out, Speed, Smooth, Pick (floats), Index (int).
class AnimatorHelpersTest : public ::testing::Test {
 protected:
  AnimatorHelpersTest() {
    // Has to happen before Make reads a controller, because the JSON names its behaviours by type
    // string.
    RegisterAnimatorStateBehaviours(engine::anim::StateBehaviourTypes::For(world_));
  }
  // Builds layers 0 to `layer`. Only the last one gets Main, Other and the behaviours; with layer
  // = 1, L0 holds a lone Idle state and L1 holds Main. The animator is given a raw pointer, so the
  // controller itself is kept in controllers_.
  Ref<Animator> Make(const nlohmann::json& behaviours, int layer = 0) {
    nlohmann::json states = nlohmann::json::array(
        {{{"name", "Main"}, {"clip", {{"name", "Walk_Loop"}, {"length", 1}, {"loop", true}}}},
         {{"name", "Other"}}});
    nlohmann::json layers = nlohmann::json::array();
    for (int i = 0; i <= layer; ++i) {
      layers.push_back(
          {{"name", "L" + std::to_string(i)},
           {"weight", 0.0},
           {"states", i == layer ? states : nlohmann::json::array({{{"name", "Idle"}}})}});
    }
    // Written into the finished layers, since they hold a copy of `states` and a change to that
    // variable would no longer reach them.
    layers[layer]["states"][0]["behaviours"] = behaviours;
    nlohmann::json params = nlohmann::json::array();
    for (const char* f : {"In", "Out", "Speed", "Smooth", "Pick", "MoveSpeed", "AnimSpeed"}) {
      params.push_back({{"name", f}, {"type", "Float"}});
    }
    params.push_back({{"name", "Index"}, {"type", "Int"}});
    params.push_back({{"name", "TransitionIndex"}, {"type", "Int"}});
    controllers_.push_back(engine::anim::ReadController(
        world_, {{"parameters", params}, {"layers", layers}}, "helpers.controller.json"));
    auto animator = GameObject::Create(world_, "Animated")->AddComponent<Animator>();
    animator->SetController(controllers_.back().get());
    return animator;
  }
  static float Get(const Animator& a, const char* name) { return a.GetFloat(StringToHash(name)); }
  static void Set(Animator& a, const char* name, float v) { a.SetFloat(StringToHash(name), v); }

  // Outlive the world's animators.
  std::vector<std::unique_ptr<engine::anim::AnimatorController>> controllers_;
  // Declared after controllers_ because members are destroyed in reverse order: the world and its
  // animators go first, while the controllers they point to still exist.
  World world_;
};

TEST_F(AnimatorHelpersTest, ParameterLookupsAreByExactNameAndType) {
  auto a = Make(nlohmann::json::array());
  EXPECT_TRUE(AnimatorExtensions::HasParameterOfType(*a, "In", ParameterType::Float));
  EXPECT_FALSE(AnimatorExtensions::HasParameterOfType(*a, "in", ParameterType::Float));
  EXPECT_FALSE(AnimatorExtensions::HasParameterOfType(*a, "In", ParameterType::Int));
  EXPECT_TRUE(
      SmoothAnimatorExtensions::HasParameterOfParameterType(*a, "Index", ParameterType::Int));
  // Clip names ignore case, unlike parameter names, but must match as a whole: "Walk" does not
  // find Walk_Loop.
  EXPECT_TRUE(Extensions::IsAnimationClipCurrentlyPlaying(*a, "walk_LOOP", 0));
  EXPECT_FALSE(Extensions::IsAnimationClipCurrentlyPlaying(*a, "Walk", 0));
  Extensions::PlayAnimationAndUpdateAnimator(*a, StringToHash("Other"));
  EXPECT_FALSE(Extensions::IsAnimationClipCurrentlyPlaying(*a, "Walk_Loop", 0));
  Extensions::DisableAnimator(*a);
  EXPECT_FALSE(a->Enabled());
}

TEST_F(AnimatorHelpersTest, NormalizeMapsTheInputBetweenItsBoundsToOneMinusT) {
  auto a = Make({{{"type", "NormalizeParameterStateMachineBehaviour"},
                  {"inputParameterName", "In"},
                  {"outputParameterName", "Out"}}});
  a->Update(0.0f);  // entry
  // The JSON gives no bounds, so the defaults apply, and the cases fit 1 and 20. For 10.5, t =
  // (10.5 - 1) / (20 - 1) = 0.5 and the output is 1 - 0.5 = 0.5. Inputs outside the bounds are
  // clamped: -5 gives 1 and 30 gives 0.
  struct Case {
    float in, out;
  } cases[] = {{1, 1}, {-5, 1}, {20, 0}, {30, 0}, {10.5f, 0.5f}};
  for (const Case& c : cases) {
    Set(*a, "In", c.in);
    a->Update(0.1f);
    EXPECT_FLOAT_EQ(Get(*a, "Out"), c.out) << c.in;
  }
  auto same = Make({{{"type", "NormalizeParameterStateMachineBehaviour"},
                     {"inputParameterName", "In"},
                     {"outputParameterName", "Out"},
                     {"minValue", 5},
                     {"maxValue", 5}}});
  same->Update(0.0f);
  // 7 lies above both bounds, yet the output must be 1 and not the 0 that an input over the
  // maximum gives when the bounds differ.
  Set(*same, "In", 7);
  same->Update(0.1f);
  EXPECT_FLOAT_EQ(Get(*same, "Out"), 1.0f);  // equal bounds: t is 0
}

TEST_F(AnimatorHelpersTest, RandomSelectorsStayWithinTheirBounds) {
  auto a = Make({{{"type", "RandomBlendTreeSelector"}, {"maxAnimations", 3}, {"parameter", "Pick"}},
                 {{"type", "RandomTransitionSelector"}, {"minIndex", 0}, {"maxIndex", 2}},
                 {{"type", "RandomFloatTransitionSelector"},
                  {"parameter", "Speed"},
                  {"minIndex", 4},
                  {"maxIndex", 5}}});
  std::set<int> blend, transition, floats;
  for (int i = 0; i < 200; ++i) {
    // Playing Main again starts a new visit, and each visit makes the selectors pick anew. If the
    // picks are even, 200 rounds leave practically no chance of missing a value.
    a->Play("Main");
    a->Update(0.0f);
    blend.insert(static_cast<int>(Get(*a, "Pick")));
    transition.insert(a->GetInteger(StringToHash("TransitionIndex")));
    // The cast drops any fraction, so the sets show which whole numbers turn up, not that the
    // floats are whole.
    floats.insert(static_cast<int>(Get(*a, "Speed")));
  }
  // maxAnimations is a count, so 3 yields 0 to 2, while maxIndex is itself a possible pick in both
  // transition selectors.
  EXPECT_EQ(blend, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(transition, (std::set<int>{0, 1, 2}));  // the unnamed parameter's default
  EXPECT_EQ(floats, (std::set<int>{4, 5}));
}

TEST_F(AnimatorHelpersTest, SmoothLayerRisesAtOnceAndFallsOnlyAfterTheThreshold) {
  auto a = Make(
      {{{"type", "LayerWeightSmoothController"}, {"parameterName", "In"}, {"targetValue", 1.0}}},
      1);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world_.Tick(kFrame);
  };
  frames(1);  // entry with the parameter below: the target is 0
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
  Set(*a, "In", 1.0f);
  frames(6);  // 0.1 s of a 0.2 s fade
  EXPECT_NEAR(a->GetLayerWeight(1), 0.5f, 0.1f);
  // 18 frames since the rise make 0.3 s, past the end of the 0.2 s fade, so the weight is exactly
  // 1.
  frames(12);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);

  Set(*a, "In", 0.0f);  // a dip shorter than 0.1 s
  // 4 frames are about 0.067 s, which is under the 0.1 s threshold, so the fall must not have
  // begun.
  frames(4);
  Set(*a, "In", 2.0f);
  frames(1);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 1.0f);
  Set(*a, "In", 0.0f);  // a long dip fades out
  // 30 frames are 0.5 s: 0.1 s of waiting and 0.2 s of fading, with 0.2 s to spare.
  frames(30);
  EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
}

TEST_F(AnimatorHelpersTest, LayerWeightsFollowAParameterAndAZeroFadeEndsAtOnce) {
  auto plain = Make({{{"type", "LayerWeightController"}, {"parameterName", "Pick"}}});
  // Set before the first update, so the weight is already expected to follow on entry.
  Set(*plain, "Pick", 0.3f);
  plain->Update(0.0f);
  EXPECT_FLOAT_EQ(plain->GetLayerWeight(0), 0.3f);
  auto missing = Make({{{"type", "LayerWeightController"}, {"parameterName", "Index"}}});
  missing->Update(0.0f);
  EXPECT_FLOAT_EQ(missing->GetLayerWeight(0), 0.0f);  // not a float parameter: untouched

  auto instant = Make({{{"type", "LayerWeightSmoothController"},
                        {"parameterName", "In"},
                        {"targetValue", 1.0},
                        {"duration", 0}}});
  world_.Tick(kFrame);
  Set(*instant, "In", 1.0f);
  world_.Tick(kFrame);
  // Compared exactly: with no duration to divide by, a single tick has to land on the target,
  // without a partial step or a NaN.
  EXPECT_EQ(instant->GetLayerWeight(0), 1.0f);
}

TEST_F(AnimatorHelpersTest, SmoothFloatCarriesOverVisitsAndSpeedSyncCompounds) {
  auto a = Make({{{"type", "SmoothFloatBehaviour"},
                  {"speedChangeTime", 0.1},
                  {"mainParameter", "Speed"},
                  {"smoothParameter", "Smooth"}},
                 {{"type", "SpeedSyncStateMachineBehaviour"}}});
  Set(*a, "Speed", 10.0f);
  Set(*a, "MoveSpeed", 1.0f);
  Set(*a, "AnimSpeed", 2.0f);
  world_.Tick(kFrame);  // entry: speed sync doubles
  EXPECT_FLOAT_EQ(Get(*a, "MoveSpeed"), 2.0f);
  world_.Tick(kFrame);
  world_.Tick(kFrame);
  // The product is written back to MoveSpeed, so every tick multiplies it by AnimSpeed again: 2 on
  // entry, then 4, then 8.
  EXPECT_FLOAT_EQ(Get(*a, "MoveSpeed"), 8.0f);
  const float first = Get(*a, "Smooth");
  // Each update closes (1/60) / 0.1 = 1/6 of the gap to Speed. Entry does not count, so two
  // updates leave (5/6)^2 of the gap and Smooth is about 3.06.
  EXPECT_NEAR(first, 10.0f * (1.0f - std::pow(1.0f - 1.0f / 6.0f, 2.0f)), 1e-3f);

  a->Play("Other");
  world_.Tick(kFrame);
  a->Play("Main");
  world_.Tick(kFrame);  // entry of a new visit: no update yet
  world_.Tick(kFrame);
  // Starting over from 0 would give only about 1.67 after one update, below the 3.06 reached in
  // the first visit.
  EXPECT_GT(Get(*a, "Smooth"), first);  // went on from where it was
  EXPECT_LT(Get(*a, "Smooth"), 10.0f);
}

class SimpleAnimationsTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Tick(kFrame);
  }
  World world_;
  // Declared after world_ because it is built from it; it is also released first, while the world
  // still exists.
  engine::scene::PhaseRegistration tasks_ = engine::tasks::AttachScheduler(world_);
};

TEST_F(SimpleAnimationsTest, AnimatePositionLoopsOverItsDurationAndJumpsBack) {
  auto go = GameObject::Create(world_, "Float");
  go->GetTransform().SetLocalPosition({5, 0, 0});
  auto anim = go->AddComponent<AnimatePosition>();
  Frames(60);
  // One second is half of the default 2 s loop. The curve value is added to the starting position,
  // so x goes from 5 to 5.5 while y goes from 0 to 0.5.
  const glm::vec3 half = go->GetTransform().LocalPosition();
  EXPECT_NEAR(half.x, 5.5f, 1e-3f);
  EXPECT_NEAR(half.y, 0.5f, 1e-3f);
  Frames(59);
  EXPECT_NEAR(go->GetTransform().LocalPosition().z, 119.0f / 120.0f, 1e-3f);
  // Frame 121 is one frame into the second loop, so z is near 1/120 and not held at 1.
  Frames(2);
  EXPECT_LT(go->GetTransform().LocalPosition().z, 0.05f);  // back near the start
  EXPECT_LT(anim->timeElapsed, 0.05f);
}

TEST_F(SimpleAnimationsTest, LoopsOfNoLengthStayAtTheirStart) {
  auto go = GameObject::Create(world_, "Still");
  go->GetTransform().SetLocalPosition({1, 2, 3});
  go->GetTransform().SetEulerAngles({0, 30, 0});
  auto position = go->AddComponent<AnimatePosition>();
  auto rotation = go->AddComponent<AnimateRotation>();
  // Used as a divisor, a zero duration would turn the position and rotation into NaN; both must
  // keep their starting values instead.
  position->duration = 0.0f;
  rotation->duration = 0.0f;
  Frames(5);
  const glm::vec3 p = go->GetTransform().LocalPosition();
  EXPECT_EQ(p, glm::vec3(1, 2, 3));
  const glm::quat q = go->GetTransform().Rotation();
  EXPECT_FALSE(std::isnan(q.w));
  EXPECT_NEAR(go->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(SimpleAnimationsTest, AnimateRotationTurnsInTheFrameOfItsStart) {
  auto go = GameObject::Create(world_, "Spin");
  go->GetTransform().SetEulerAngles({0, 90, 0});
  auto anim = go->AddComponent<AnimateRotation>();
  // With x and z held at 0, only the default y curve turns the object.
  anim->xCurve = engine::scene::AnimationCurve::Constant(0, 1, 0);
  anim->zCurve = engine::scene::AnimationCurve::Constant(0, 1, 0);
  Frames(30);  // a quarter of the loop: 90 degrees more about y
  // The start of 90 degrees plus 90 more makes 180, so forward lies along the z axis and has no x
  // part.
  const glm::vec3 f = go->GetTransform().Forward();
  EXPECT_NEAR(f.x, 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(f.z), 1.0f, 1e-3f);
}

TEST_F(SimpleAnimationsTest, ScaleAnimationEndsExactlyAtTheObjectsScale) {
  auto go = GameObject::Create(world_, "Pop");
  go->GetTransform().SetLocalScale({2, 3, 4});
  // Kept inactive until the curve and duration are set, so the animation does not start with its
  // defaults.
  go->SetActive(false);
  auto anim = go->AddComponent<ScaleAnimation>();
  anim->scaleCurve = engine::scene::AnimationCurve::Linear(0, 0, 1, 1.7f);  // overshoots
  anim->duration = 0.5f;
  go->SetActive(true);
  Frames(1);
  EXPECT_LT(go->GetTransform().LocalScale().x, 0.2f);
  // 21 frames are 0.35 s, or 0.7 of the duration. The curve is then near 1.7 * 0.7 = 1.19, which
  // puts x at about 2.38.
  Frames(20);
  EXPECT_GT(go->GetTransform().LocalScale().x, 2.0f);  // the curve's overshoot
  Frames(30);
  // The curve ends at 1.7, which would leave x at 3.4; the finish has to restore the original
  // scale exactly.
  EXPECT_EQ(go->GetTransform().LocalScale(), glm::vec3(2, 3, 4));
}

TEST_F(SimpleAnimationsTest, RotateObjectWrapsItsAngle) {
  auto go = GameObject::Create(world_, "Fan");
  auto rotate = go->AddComponent<RotateObject>();
  rotate->rotationSpeed = 90.0f;
  Frames(60);
  EXPECT_NEAR(rotate->currentAngle, 90.0f, 1e-2f);
  EXPECT_NEAR(go->GetTransform().EulerAngles().y, 90.0f, 1e-2f);
  Frames(240);  // one full turn more: the angle wrapped past 360
  // 300 frames at 90 degrees a second add up to 450, and 450 - 360 = 90. The tolerance is wider
  // than before because rounding builds up over more steps.
  EXPECT_NEAR(rotate->currentAngle, 90.0f, 0.05f);
  const glm::vec3 f = go->GetTransform().Forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-2f);
}

}  // namespace
