/*
 * Drives a World tick by tick and checks what its callbacks record: the order of phases and hooks,
 * the clock values, and how hooks and log subscribers are removed. Random numbers and layers get
 * plain value checks. Hooks and subscribers write into local variables captured by reference, so
 * those variables must live as long as anything that can still call back. Tests that log on
 * purpose switch the echo off first and back on afterwards, because the setting is not tied to one
 * World.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/world.h"

namespace engine::scene {
namespace {

class Marker : public Behaviour {
 public:
  std::vector<std::string>* out = nullptr;

 protected:
  void FixedUpdate() override { out->push_back("FixedUpdate"); }
  void Update() override { out->push_back("Update"); }
  void LateUpdate() override { out->push_back("LateUpdate"); }
};

TEST(PlayerLoop, PhasesRunInTheFrameOrder) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls back
  World world;
  std::vector<PhaseRegistration> regs;
  // Hooks are added in the reverse of the frame order, so the expected list cannot come from the
  // order of registration.
  for (Phase p :
       {Phase::Render, Phase::Animation, Phase::LateUpdate, Phase::NextFrameTasks, Phase::Update,
        Phase::PhysicsCallbacks, Phase::PhysicsStep, Phase::FixedUpdate, Phase::Input}) {
    regs.push_back(world.Loop().Add(
        p, PhaseName(p), [&log, p] { log.push_back(std::string("hook:") + PhaseName(p)); }));
  }
  auto go = GameObject::Create(world, "M");
  go->AddComponent<Marker>()->out = &log;
  auto doomed = GameObject::Create(world, "Doomed");
  struct Reporter : Behaviour {
    std::vector<std::string>* out = nullptr;
    void OnDestroy() override { out->push_back("destroy"); }
  };
  doomed->AddComponent<Reporter>()->out = &log;
  // The object is still there after this call. Its OnDestroy runs inside the Tick below, after the
  // Animation hook and before the Render hook.
  Object::Destroy(doomed);
  // With a step of 0.02, a frame of 0.045 holds two steps and leaves 0.005 over. The fixed and
  // physics entries therefore appear twice, the others once.
  world.Tick(0.045);  // two fixed steps
  const std::vector<std::string> expected{"hook:Input",
                                          "FixedUpdate",
                                          "hook:FixedUpdate",
                                          "hook:PhysicsStep",
                                          "hook:PhysicsCallbacks",
                                          "FixedUpdate",
                                          "hook:FixedUpdate",
                                          "hook:PhysicsStep",
                                          "hook:PhysicsCallbacks",
                                          "Update",
                                          "hook:Update",
                                          "hook:NextFrameTasks",
                                          "LateUpdate",
                                          "hook:LateUpdate",
                                          "hook:Animation",
                                          "destroy",
                                          "hook:Render"};
  EXPECT_EQ(log, expected);
}

TEST(PlayerLoop, HookOrderRemovalAndExceptions) {
  World world;
  SetLogEcho(false);
  std::vector<LogMessage> messages;
  auto sub = SubscribeLog([&](const LogMessage& m) { messages.push_back(m); });
  std::vector<int> calls;
  auto late = world.Loop().Add(
      Phase::Update, "late", [&] { calls.push_back(2); }, 10);
  // The loop catches what a hook throws and logs it with the hook's name in the stack trace, so
  // Tick returns and the other hooks still run.
  auto bad = world.Loop().Add(Phase::Update, "physics.bad", [] { throw std::logic_error("x"); });
  PhaseRegistration early;
  // Added last but with order -5, it runs before the hook with order 10: lower numbers go first.
  early = world.Loop().Add(
      Phase::Update, "early", [&] { calls.push_back(1); }, -5);
  world.Tick(0.01);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].stackTrace.find("physics.bad"), std::string::npos);
  // Reset takes the hook out of the loop, so the second tick records only the 2.
  early.Reset();
  calls.clear();
  world.Tick(0.01);
  SetLogEcho(true);
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Time, ScaledUnscaledAndFixedSteps) {
  World world;
  Time& time = world.GetTime();
  int fixedSteps = 0;
  auto reg = world.Loop().Add(Phase::PhysicsStep, "count", [&] {
    ++fixedSteps;
    // Inside a physics step DeltaTime reports the fixed step, not the length of the frame.
    EXPECT_FLOAT_EQ(time.DeltaTime(), time.FixedDeltaTime());
    EXPECT_TRUE(time.InFixedTimeStep());
  });
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60);
  // Sixty frames of 1/60 add up to one second, which holds 50 steps of 0.02.
  EXPECT_EQ(fixedSteps, 50);
  EXPECT_EQ(time.FrameCount(), 60);
  EXPECT_NEAR(time.TimeSinceStart(), 1.0, 1e-9);
  time.SetTimeScale(0.5f);
  world.Tick(0.1);
  // Outside the fixed steps DeltaTime is the scaled frame: 0.1 * 0.5 = 0.05. The unscaled clock
  // ignores the scale and goes from 1.0 to 1.1.
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(time.UnscaledTime(), 1.1, 1e-6);
  time.SetTimeScale(1.0f);
  fixedSteps = 0;
  world.Tick(5.0);  // a stall: clamped to the maximum delta
  // Without the clamp, 5 seconds would take 250 steps of 0.02.
  EXPECT_LE(fixedSteps, 17);
  EXPECT_THROW(time.SetTimeScale(-1.0f), std::invalid_argument);
}

TEST(Random, SeedRepeatsAndRangesHold) {
  Random a(42), b(42), c(43);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  EXPECT_NE(a.GetState(), c.GetState());
  // Saving the state before a draw and restoring it afterwards must replay the same value.
  const auto state = a.GetState();
  const float v1 = a.Value();
  a.SetState(state);
  EXPECT_EQ(a.Value(), v1);
  for (int i = 0; i < 1000; ++i) {
    // The integer range leaves out its upper bound, so r runs from -3 to 2. The float range may
    // return both ends.
    const int r = a.Range(-3, 3);
    EXPECT_GE(r, -3);
    EXPECT_LT(r, 3);
    const float f = a.Range(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
    EXPECT_LE(glm::length(a.InsideUnitSphere()), 1.0f + 1e-5f);
    EXPECT_NEAR(glm::length(a.OnUnitSphere()), 1.0f, 1e-4f);
    EXPECT_LE(glm::length(a.InsideUnitCircle()), 1.0f + 1e-5f);
    EXPECT_NEAR(glm::length(a.Rotation()), 1.0f, 1e-4f);
  }
  // An empty integer range returns its bound instead of failing.
  EXPECT_EQ(a.Range(5, 5), 5);
  WorldOptions options;
  options.seed = 7;
  World w1(options), w2(options);
  EXPECT_EQ(w1.GetRandom().Range(0, 1 << 30), w2.GetRandom().Range(0, 1 << 30));
}

TEST(Log, SubscribersGetTypeAndMayUnsubscribeWhileDelivering) {
  SetLogEcho(false);
  std::vector<LogType> seen;
  // Declared ahead of the first subscription so that the lambda can refer to it; it is filled in
  // only after that lambda exists. Later messages call Reset on it again, which must do nothing.
  LogSubscription second;
  auto first = SubscribeLog([&](const LogMessage& m) {
    seen.push_back(m.type);
    second.Reset();  // removed during delivery: not called for this message
  });
  int secondCalls = 0;
  second = SubscribeLog([&](const LogMessage&) { ++secondCalls; });
  Log("a");
  LogWarning("b");
  LogError("c");
  LogException(std::runtime_error("d"), "  at here");
  SetLogEcho(true);
  EXPECT_EQ(seen, (std::vector<LogType>{LogType::Log, LogType::Warning, LogType::Error,
                                        LogType::Exception}));
  EXPECT_EQ(secondCalls, 0);
}

TEST(Layers, ByNumberAndByName) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  // Names are set without a World, so they belong to the whole process and stay set after this
  // test.
  LayerMask::SetLayerName(20, "TestLayer");
  EXPECT_EQ(LayerMask::NameToLayer("TestLayer"), 20);
  EXPECT_EQ(LayerMask::LayerToName(20), "TestLayer");
  // A name that is not known adds no bit: 1 | 1048576 = 1048577.
  EXPECT_EQ(LayerMask::GetMask({"Default", "TestLayer", "Nope"}), 1 | (1 << 20));
  EXPECT_THROW(LayerMask::SetLayerName(32, "x"), std::out_of_range);
  World world;
  auto go = GameObject::Create(world, "L");
  EXPECT_THROW(go->SetLayer(40), std::out_of_range);
}

}  // namespace
}  // namespace engine::scene
