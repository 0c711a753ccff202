/*
 * Runs ReadInputSystem one frame at a time against scripted device values and checks the InputComp
 * it leaves on entities. A test calls Start to register a pad and build the system, Player to add
 * an entity, and Move to set the left stick and run a frame. Keys, locks and component changes
 * therefore have to be in place before the Move that is meant to see them. The devices, the
 * service registry, the wall clock and the log echo are shared by the process, so the fixture puts
 * them back when a test ends, while errors from the log collect in errors_.
 */
#include "presentation/input/read_input_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_file.h"
#include "engine/input/input_system.h"
#include "engine/scene/log.h"
#include "engine/scene/wall_clock.h"
#include "engine/scene/world.h"
#include "presentation/input/dynamic_screen_stick.h"
#include "presentation/input/virtual_game_pad.h"

namespace tarnwell::core::ecs::input {
namespace {

using engine::input::InputSource;
using engine::input::InputSystem;

engine::scene::WorldOptions Fixtures() {
  engine::scene::WorldOptions o;
  o.assetsRoot = std::string(TARNWELL_TEST_FIXTURES) + "/input";
  return o;
}

// The system alone over the fixture's action sets, with a pad and stick registered unless told
// otherwise. Actions read the process's input, as loaded action sets do.
class ReadInputTest : public ::testing::Test {
 protected:
  ReadInputTest() {
    ServiceLocator::Clear();
    engine::input::InstallInputActionsLoader(scene_);
    engine::scene::SetLogEcho(false);
    log_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      if (m.type == engine::scene::LogType::Error) errors_.push_back(m.message);
    });
    scene_.Scenes().CreateScene("Boot");
  }
  // Destroy is called in the body because config_ and timers_, which the system holds pointers to,
  // are declared after systems_ and are gone before the unique_ptr frees it.
  ~ReadInputTest() override {
    if (systems_) systems_->Destroy();
    // Scripted values stay in the process's input system, so a stick left at (1, 0) by one test
    // would otherwise reach the next.
    Devices().ResetSource(InputSource::Scripted);
    engine::scene::WallClock::UseSystemClock();
    ServiceLocator::Clear();
    engine::scene::SetLogEcho(true);
  }
  static InputSystem& Devices() { return InputSystem::Default(); }

  // May be called again within a test: the old systems are destroyed and replaced, while the ECS
  // world and the scene keep what they hold. The asset name and the pad are set before Init, so
  // the system finds them from its start.
  void Start(const std::string& actions = "Input/Full", bool withPad = true) {
    config_.InputActionAsset = actions;
    if (withPad) {
      auto object = engine::scene::GameObject::Create(scene_, "Pad");
      auto pad = object->AddComponent<tarnwell::input::VirtualGamePad>();
      pad->SetMoveStick(engine::scene::GameObject::Create(object->GetTransform(), "Stick")
                            ->AddComponent<tarnwell::input::DynamicScreenStick>());
      ServiceLocator::Reg(pad);
    }
    if (systems_) systems_->Destroy();
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<ReadInputSystem>().Inject(&config_, &scene_, &timers_).Init();
  }
  int Player() {
    const int e = ecs_.NewEntity();
    ecs_.GetPool<player::PlayerComp>().Add(e);
    return e;
  }
  // One call is one frame of the ECS systems; the scene itself is not ticked. The stick keeps its
  // value until the next call.
  void Move(glm::vec2 v) {
    Devices().SetValue(engine::input::paths::kGamepadLeftStick, v, InputSource::Scripted);
    systems_->Run();
  }
  // Null means the entity has no InputComp, which the tests expect for dead players, the lock
  // entity and former players. The pointer leads into the pool, so ask again after a frame instead
  // of keeping it.
  const InputComp* Input(int entity) {
    auto& pool = ecs_.GetPool<InputComp>();
    return pool.Has(entity) ? &pool.Get(entity) : nullptr;
  }

  engine::scene::World scene_{Fixtures()};
  engine::ecs::EcsWorld ecs_;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  configs::GameConfig config_;
  analytics::AnalyticsHelperService timers_;
  std::vector<std::string> errors_;
  // Declared after errors_, so it is destroyed first; its callback writes to that vector.
  engine::scene::LogSubscription log_;
};

// For example, a reading of (0.3, -0.4) has length 0.5 and becomes (0.6, -0.8), while (0.005,
// 0.005), about 0.007 long, gives zero.
struct MoveCase {
  glm::vec2 read, vector;
};

// Any reading past the rest threshold is a unit direction; the deflection stays in RawVector.
const MoveCase kMoves[] = {
    {{0.005f, 0.005f}, {0, 0}},
    {{0, 0.3f}, {0, 1}},
    {{0.3f, -0.4f}, {0.6f, -0.8f}},
    {{0, 0}, {0, 0}},
};

TEST_F(ReadInputTest, EveryLivingPlayerGetsTheFramesMoveAsADirection) {
  Start();
  const int a = Player();
  const int b = Player();
  const int dead = Player();
  ecs_.GetPool<death::DeadComp>().Add(dead);
  for (const MoveCase& c : kMoves) {
    Move(c.read);
    for (int player : {a, b}) {
      const InputComp* in = Input(player);
      ASSERT_NE(in, nullptr);
      EXPECT_NEAR(in->Vector.x, c.vector.x, 1e-5f);
      EXPECT_NEAR(in->Vector.y, c.vector.y, 1e-5f);
      // Compared exactly because the reading is passed on unchanged, whereas the direction is
      // rounded when it is scaled.
      EXPECT_EQ(in->RawVector, c.read);
      EXPECT_FALSE(in->HasTouch) << "the scripted pad is neither a touch nor a key";
      EXPECT_FALSE(in->Jump);
    }
    EXPECT_EQ(Input(dead), nullptr);
  }
  // The streamed message is evaluated only on failure, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(ReadInputTest, AHeldKeyIsATouchAndTheLockZeroesEveryone) {
  Start();
  const int player = Player();
  Devices().SetButton("<Keyboard>/w", true, InputSource::Scripted);
  Move({0, 0});
  EXPECT_TRUE(Input(player)->HasTouch);
  EXPECT_EQ(Input(player)->Vector, glm::vec2(0, 1));
  const int lock = ecs_.NewEntity();
  ecs_.GetPool<LockInputsComp>().Add(lock);
  // W is still held and the stick is pushed too, so the zeroes below come from the lock. The
  // player keeps its InputComp, with its values cleared.
  Move({1, 0});
  ASSERT_NE(Input(player), nullptr);
  EXPECT_EQ(Input(player)->Vector, glm::vec2(0));
  EXPECT_EQ(Input(player)->RawVector, glm::vec2(0));
  EXPECT_FALSE(Input(player)->HasTouch);
  EXPECT_EQ(Input(lock), nullptr);
  ecs_.DelEntity(lock);
  // The key is released along with the lock, so the next frame reads the stick alone.
  Devices().SetButton("<Keyboard>/w", false, InputSource::Scripted);
  Move({1, 0});
  EXPECT_EQ(Input(player)->Vector, glm::vec2(1, 0));
}

// "move_stick" counts the time of frames with a touch or a held key, and none under the lock.
TEST_F(ReadInputTest, TheMoveStickTimerRunsOnlyWhileThePlayerTouches) {
  using namespace std::chrono_literals;
  using engine::scene::WallClock;
  const char* timer = analytics::AnalyticsTimerIds::MoveStickTimer;
  timers_.AddTimer(timer);
  // A clock set by hand moves only by Advance, which lets the spans below be compared exactly.
  WallClock::Set(WallClock::TimePoint{});
  Start();
  Player();
  const auto elapsed = [&] {
    WallClock::Duration span{};
    timers_.TryGetTimeSpan(timer, span);
    return span;
  };
  Devices().SetButton("<Keyboard>/space", true, InputSource::Scripted);
  Move({0, 0});
  WallClock::Advance(1s);
  Move({0, 0});
  // No frame follows this second, yet it counts: the timer runs on the clock, not by adding up
  // frames.
  WallClock::Advance(1s);
  EXPECT_EQ(elapsed(), 2s) << "held over two frames";
  Devices().SetButton("<Keyboard>/space", false, InputSource::Scripted);
  Move({0, 0});
  WallClock::Advance(5s);
  EXPECT_EQ(elapsed(), 2s) << "stopped when the key went up";
  Devices().SetButton("<Keyboard>/space", true, InputSource::Scripted);
  ecs_.GetPool<LockInputsComp>().Add(ecs_.NewEntity());
  Move({0, 0});
  WallClock::Advance(5s);
  EXPECT_EQ(elapsed(), 2s) << "not started under the lock";
  Devices().SetButton("<Keyboard>/space", false, InputSource::Scripted);
}

TEST_F(ReadInputTest, TheInputLivesOneFrame) {
  Start();
  const int player = Player();
  Move({1, 0});
  // The stick stays pushed, so losing PlayerComp is the one change between the two frames.
  ecs_.GetPool<player::PlayerComp>().Del(player);
  Move({1, 0});
  EXPECT_EQ(Input(player), nullptr) << "no longer a player: last frame's input is gone";
}

struct MissingCase {
  const char* actions;
  bool pad;
  const char* named;  // what the one error names
  glm::vec2 read;     // "Move" of (1, 0) then reads
};

const MissingCase kMissing[] = {
    {"Input/NoAttack", true, "the action \"Attack\" in 'Input/NoAttack'", {1, 0}},
    {"Input/NoMove", true, "the action \"Move\" in 'Input/NoMove'", {0, 0}},
    {"Input/Nothing", true, "the input action asset 'Input/Nothing'", {0, 0}},
    {"", true, "GameConfig.InputActionAsset is empty", {0, 0}},
    {"Input/Full", false, "a VirtualGamePad in the service registry", {1, 0}},
};

TEST_F(ReadInputTest, WhatIsMissingIsNamedOnceAndReadsZero) {
  for (const MissingCase& c : kMissing) {
    SCOPED_TRACE(c.named);
    // Drops the pad of the previous case; without this the last case, which registers none, would
    // still find one.
    ServiceLocator::Clear();
    errors_.clear();
    Start(c.actions, c.pad);
    const int player = Player();
    Move({1, 0});
    // A second frame with the same input shows that the error is not logged again.
    Move({1, 0});
    std::vector<std::string> named;
    for (const auto& e : errors_) {
      // Errors from elsewhere, such as from loading an asset, do not count towards the one
      // expected.
      if (e.starts_with("ReadInputSystem")) named.push_back(e);
    }
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find(c.named), std::string::npos) << named[0];
    ASSERT_NE(Input(player), nullptr);
    EXPECT_EQ(Input(player)->RawVector, c.read);
    EXPECT_FALSE(Input(player)->HasTouch);
    // The ECS world outlives the case, so its player is removed before the next one starts.
    ecs_.DelEntity(player);
  }
}

}  // namespace
}  // namespace tarnwell::core::ecs::input
