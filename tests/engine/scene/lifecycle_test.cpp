/*
 * Pins down when the world calls a component's callbacks and when destroyed objects really go.
 * Recorder writes each call into a log that the test owns, World::Tick advances one frame, and the
 * tests compare the log with the expected order. Adding, activating and enabling take effect at
 * once, whereas Start waits for a tick and Destroy for the end of the frame or for its delay.
 * Because callbacks also run while the world is torn down, a log must be declared before its
 * World.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::scene {
namespace {

// Records every callback as "<name>.<callback>".
class Recorder : public Behaviour {
 public:
  // The log is borrowed and must outlive the component; with a null pointer nothing is recorded.
  explicit Recorder(std::vector<std::string>* out = nullptr, std::string tag = "r")
      : out_(out), tag_(std::move(tag)) {}
  std::vector<std::string>* out_;
  std::string tag_;
  // Runs after the Update entry is written, so the log keeps that entry even if the hook throws or
  // destroys the component.
  std::function<void(Recorder&)> onUpdate;

 protected:
  void Put(const char* what) {
    if (out_) out_->push_back(tag_ + "." + what);
  }
  void Awake() override { Put("Awake"); }
  void OnEnable() override { Put("OnEnable"); }
  void Start() override { Put("Start"); }
  void FixedUpdate() override { Put("FixedUpdate"); }
  void Update() override {
    Put("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Put("LateUpdate"); }
  void OnDisable() override { Put("OnDisable"); }
  void OnDestroy() override { Put("OnDestroy"); }
};

// Shorter than the 0.02 fixed step: a first frame of this length runs no FixedUpdate, and the
// second, at 0.033 in total, runs one.
constexpr double kFrame = 1.0 / 60.0;

// Whether a frame has a fixed step depends on time left over from earlier frames, so tests that
// don't care filter those entries out. The log is taken by value and the caller's stays whole.
std::vector<std::string> WithoutFixed(std::vector<std::string> log) {
  std::erase_if(log, [](const std::string& s) { return s.ends_with(".FixedUpdate"); });
  return log;
}

TEST(Lifecycle, CallbackOrderAcrossFramesWithStartBeforeFirstUpdate) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls back
  World world;
  auto go = GameObject::Create(world, "A");
  go->AddComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  // Start was still pending from AddComponent; it has to come before FixedUpdate, not just before
  // Update.
  world.Tick(0.02);  // exactly one fixed step
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  log.clear();
  world.Tick(0.005);  // not enough for a fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls back
  World world;
  auto go = GameObject::Create(world, "A");
  auto a = go->AddComponent<Recorder>(&log, "a");
  bool added = false;
  a->onUpdate = [&](Recorder& self) {
    // Without this flag every later Update would add another "b".
    if (added) return;
    added = true;
    self.GetGameObject().AddComponent<Recorder>(&log, "b");
  };
  world.Tick(kFrame);
  world.Tick(kFrame);
  const std::vector<std::string> expected{
      "a.Awake",      "a.OnEnable",    "a.Start",       "a.Update", "b.Awake",  "b.OnEnable",
      "a.LateUpdate",  // b has not started: no LateUpdate for it in its first frame
      "b.Start",      "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
      "b.LateUpdate"};
  EXPECT_EQ(log, expected);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadNone) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls back
  World world;
  auto victim = GameObject::Create(world, "Victim");
  auto child = GameObject::Create(victim->GetTransform(), "Child");
  auto vr = victim->AddComponent<Recorder>(&log, "v");
  child->AddComponent<Recorder>(&log, "c");
  auto killer = GameObject::Create(world, "Killer")->AddComponent<Recorder>(&log, "k");
  Ref<GameObject> seenAfterDestroy;
  bool done = false;
  killer->onUpdate = [&](Recorder&) {
    // The hook is called again in the second tick, when victim already reads as none.
    if (done) return;
    done = true;
    Object::Destroy(victim);
    seenAfterDestroy = victim;  // still there until the frame ends
    EXPECT_TRUE(victim);
  };
  world.Tick(kFrame);
  // This handle was taken after Destroy() and still turns to none, because handles follow the
  // object's state.
  EXPECT_TRUE(seenAfterDestroy == nullptr);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(child);
  EXPECT_FALSE(vr);
  EXPECT_EQ(vr.Get(), nullptr);
  // On a destroyed component Get() gives null, while -> throws.
  EXPECT_THROW((void)vr->Enabled(), MissingReferenceError);
  // The victim's LateUpdate still ran this frame; its end came after.
  const auto late = std::find(log.begin(), log.end(), "v.LateUpdate");
  const auto disable = std::find(log.begin(), log.end(), "v.OnDisable");
  const auto destroy = std::find(log.begin(), log.end(), "c.OnDestroy");
  ASSERT_NE(late, log.end());
  ASSERT_NE(disable, log.end());
  // Needed before the comparisons: a missing entry would equal end() and still count as later than
  // the others.
  ASSERT_NE(destroy, log.end());
  EXPECT_LT(late, disable);
  EXPECT_LT(disable, destroy);
  log.clear();
  world.Tick(kFrame);
  EXPECT_EQ(WithoutFixed(log), (std::vector<std::string>{"k.Update", "k.LateUpdate"}));
}

TEST(Lifecycle, DestroyImmediateInsideOwnUpdateIsSafe) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls back
  World world;
  auto go = GameObject::Create(world, "Self");
  auto r = go->AddComponent<Recorder>(&log, "s");
  r->onUpdate = [&](Recorder& self) {
    // The component goes while its own onUpdate is still on the call stack, so the hook must not
    // touch self afterwards.
    Object::DestroyImmediate(Ref<GameObject>(&self.GetGameObject()));
  };
  world.Tick(kFrame);
  EXPECT_FALSE(go);
  // OnDestroy being last shows that the frame did not go on to call LateUpdate on the destroyed
  // component.
  EXPECT_EQ(log.back(), "s.OnDestroy");
  world.Tick(kFrame);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  World world;
  auto go = GameObject::Create(world, "Debris");
  Object::Destroy(go, 0.1f);
  // Five frames add up to 5 * 0.02 = 0.1 and the object must still be there; the sixth, at 0.12,
  // removes it.
  for (int i = 0; i < 5; ++i) world.Tick(0.02);
  EXPECT_TRUE(go);
  world.Tick(0.02);
  EXPECT_FALSE(go);
}

TEST(Lifecycle, ActivationAndEnabling) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls back
  World world;
  auto parent = GameObject::Create(world, "P");
  auto child = GameObject::Create(parent->GetTransform(), "C");
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  auto r = child->AddComponent<Recorder>(&log, "c");
  EXPECT_TRUE(log.empty()) << "no Awake while inactive";
  // Disabled before its first activation, so that Awake can be seen without OnEnable.
  r->SetEnabled(false);
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake"})) << "Awake runs even when disabled";
  r->SetEnabled(true);
  EXPECT_EQ(log.back(), "c.OnEnable");
  // Start runs in this tick, which lets the last check show that reactivation does not repeat it.
  world.Tick(kFrame);
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "c.OnDisable");
  log.clear();
  world.Tick(kFrame);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  world.Tick(kFrame);
  EXPECT_EQ(WithoutFixed(log), (std::vector<std::string>{"c.OnEnable", "c.Update", "c.LateUpdate"}))
      << "Start runs once only";
}

TEST(Lifecycle, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
  std::vector<std::string> log;
  World world;
  SetLogEcho(false);
  std::vector<LogMessage> messages;
  auto sub = SubscribeLog([&](const LogMessage& m) { messages.push_back(m); });
  auto go = GameObject::Create(world, "Root");
  // The child sits under "Root" so that the reported path, "Root/Bad", has more than one level.
  auto thrower = GameObject::Create(go->GetTransform(), "Bad")->AddComponent<Recorder>(&log, "bad");
  thrower->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  GameObject::Create(world, "Good")->AddComponent<Recorder>(&log, "good");
  world.Tick(kFrame);
  // Restored before the ASSERT, since a failed ASSERT leaves the function at once and the echo
  // would stay off for later tests.
  SetLogEcho(true);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].type, LogType::Exception);
  EXPECT_NE(messages[0].message.find("boom"), std::string::npos);
  EXPECT_NE(messages[0].stackTrace.find("Recorder.Update"), std::string::npos);
  EXPECT_NE(messages[0].stackTrace.find("Root/Bad"), std::string::npos);
  EXPECT_NE(std::find(log.begin(), log.end(), "good.Update"), log.end());
  // The exception ends only the callback that threw; the same component still gets its LateUpdate.
  EXPECT_NE(std::find(log.begin(), log.end(), "bad.LateUpdate"), log.end());
}

TEST(Lifecycle, ComponentsWithoutUpdateLeaveTheLists) {
  // A plain component is called once through the default and then never again; this only
  // checks that it keeps working and that lists survive many removals.
  std::vector<std::string> log;
  World world;
  std::vector<Ref<GameObject>> objects;
  for (int i = 0; i < 200; ++i) {
    auto go = GameObject::Create(world, "O");
    go->AddComponent<Behaviour>();
    objects.push_back(go);
  }
  GameObject::Create(world, "R")->AddComponent<Recorder>(&log, "r");
  for (int i = 0; i < 3; ++i) world.Tick(kFrame);
  // The recorder was added after the 200 plain behaviours, so skipping or repeating an entry while
  // they are removed would change this count from one call per tick.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), 3);
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
  std::vector<std::string> log;  // outlives the world, whose teardown still calls back
  World world;
  auto go = GameObject::Create(world, "A");
  auto r = go->AddComponent<Recorder>(&log, "a");
  Object::Destroy(r);
  // Destroying a component is deferred just like destroying an object, so the handle stays valid
  // until the tick.
  EXPECT_TRUE(r);
  world.Tick(kFrame);
  EXPECT_FALSE(r);
  EXPECT_TRUE(go);
  EXPECT_FALSE(go->GetComponent<Recorder>());
  // The recorder is gone from the count too; the one component left came with the object.
  EXPECT_EQ(go->ComponentCount(), 1u);
}

}  // namespace
}  // namespace engine::scene
