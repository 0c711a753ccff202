/*
 * Checks what the SoundEngine passes on to its back-end, apart from any mixing. In the fixture
 * tests a RecordingBackend stores each call, and the tests post, set or destroy and then read the
 * calls back by kind. The last test uses the silent mixer with an empty project instead, because
 * it needs a back-end that can turn an event down. Objects are registered by their first post and
 * forgotten when they are destroyed or unregistered.
 */
#include "engine/audio/sound_engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/mixer_backend.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_object.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::audio {
namespace {

using Kind = RecordingBackend::Kind;
using scene::GameObject;

class SoundEngineTest : public ::testing::Test {
 protected:
  SoundEngineTest() : engine_(SoundEngine::For(world_)) {
    auto backend = std::make_unique<RecordingBackend>();
    // Borrowed pointer, taken before the engine becomes the owner. It holds only while this
    // back-end stays installed.
    recording_ = backend.get();
    engine_.SetBackend(std::move(backend));
  }

  scene::World world_;
  SoundEngine& engine_;
  RecordingBackend* recording_ = nullptr;
};

TEST_F(SoundEngineTest, PostingRegistersTheObjectAndGivesDistinctPlayingIds) {
  auto car = GameObject::Create(world_, "Car");
  const PlayingId first = engine_.PostEvent("CAR_ENGINE", *car);
  // Posts by number where the line above posts by name. Both have to reach the back-end under the
  // same event id.
  const PlayingId second = engine_.PostEvent(GetIdFromString("CAR_ENGINE"), *car);
  EXPECT_NE(first, kInvalidPlayingId);
  EXPECT_NE(first, second);
  EXPECT_TRUE(car->GetComponent<SoundObject>());
  auto posts = recording_->CallsOf(Kind::Post);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].objectName, "Car");
  EXPECT_EQ(posts[0].id, posts[1].id);
  EXPECT_EQ(posts[1].playing, second);
  // Two posts but one registration: the second finds the object already known.
  EXPECT_EQ(recording_->CallsOf(Kind::Register).size(), 1u);
  EXPECT_EQ(engine_.EventsPosted(), 2);
}

TEST_F(SoundEngineTest, DestroyingOrUnregisteringStopsTheObjectsSounds) {
  auto car = GameObject::Create(world_, "Car");
  auto bus = GameObject::Create(world_, "Bus");
  engine_.PostEvent("CAR_ENGINE", *car);
  engine_.PostEvent("CAR_ENGINE", *bus);
  GameObject::DestroyImmediate(car);
  engine_.UnregisterGameObj(*bus);
  auto stops = recording_->CallsOf(Kind::StopAll);
  // The car's stop comes from its destruction and the bus's from the explicit call, in that order.
  // The bus itself is still alive.
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0].objectName, "Car");
  EXPECT_EQ(stops[1].objectName, "Bus");
  EXPECT_EQ(recording_->CallsOf(Kind::Unregister).size(), 2u);
}

// Posts from an object's own destruction (a sound on disable) reach the back-end, and the
// object is forgotten with its sounds at the next update.
class PostsWhenDisabled : public scene::Behaviour {
 protected:
  // Runs inside DestroyImmediate, when the object is already on its way out but can still be named
  // as the source of a post.
  void OnDisable() override { SoundEngine::For(GetWorld()).PostEvent("UI_DONE", GetGameObject()); }
};

TEST_F(SoundEngineTest, AnObjectPostingWhileDestroyedIsForgottenAtTheNextUpdate) {
  std::vector<std::string> errors;
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    // Other log types are let through, as only errors count against the test.
    if (m.type == scene::LogType::Error) errors.push_back(m.message);
  });
  auto door = GameObject::Create(world_, "Door");
  door->AddComponent<PostsWhenDisabled>();
  GameObject::DestroyImmediate(door);
  EXPECT_EQ(recording_->CallsOf(Kind::Post).size(), 1u);
  // The post came in the middle of the destruction, so the engine settles the object here, with
  // one stop and one unregister. Without this step its entry would outlast the object.
  engine_.Update(0.0f);
  EXPECT_EQ(recording_->CallsOf(Kind::StopAll).size(), 1u);
  EXPECT_EQ(recording_->CallsOf(Kind::Unregister).size(), 1u);
  // The message after << is evaluated only on failure, when errors has at least one element.
  EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(SoundEngineTest, StatesAreGlobalAndReadBack) {
  engine_.SetState("ST_GAME_VIEW", "GAME_VIEW_MAIN");
  // Set in upper case and read in lower case: ids ignore case, so both spellings mean the same
  // group.
  EXPECT_EQ(engine_.GetState(GetIdFromString("st_game_view")), GetIdFromString("GAME_VIEW_MAIN"));
  // A group that was never set reads as 0.
  EXPECT_EQ(engine_.GetState(GetIdFromString("ST_PLAYER_LOCATION")), 0u);
  EXPECT_EQ(engine_.StatesSet(), 1);
}

TEST_F(SoundEngineTest, NonFiniteParameterValuesAreIgnored) {
  auto car = GameObject::Create(world_, "Car");
  engine_.SetRTPCValue("RTPC_CAR_SPEED", std::numeric_limits<float>::quiet_NaN(), car.Get());
  // Without an object the value is meant for the global scope, which the last call below confirms
  // with a finite number.
  engine_.SetRTPCValue("RTPC_CAR_SPEED", std::numeric_limits<float>::infinity());
  engine_.SetRTPCValue("RTPC_CAR_SPEED", 4.0f, car.Get());
  engine_.SetRTPCValue("RTPC_CAR_SPEED", 2.0f);
  auto sets = recording_->CallsOf(Kind::Parameter);
  // Four calls went in and two came out: the NaN and the infinity were dropped before the back-end
  // saw them.
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].objectName, "Car");
  EXPECT_EQ(sets[0].number, 4.0f);
  EXPECT_EQ(sets[1].object, kGlobalObject);
}

TEST(SoundEngine, AnEventTheProjectLacksPlaysNothingAndIsLoggedOncePerId) {
  scene::World world;
  SoundEngine& engine = SoundEngine::For(world);
  auto project = SoundProject::Parse(nlohmann::json::parse(R"({
    "buses": [{"name": "MASTER_AUDIO_BUS"}], "sounds": {}, "events": {}})"),
                                     "empty.json");
  // The silent back-end looks events up in the project, which here has none, so each post fails.
  engine.SetBackend(MixerBackend::Silent(project));
  std::vector<std::string> lines;
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) { lines.push_back(m.message); });
  auto box = GameObject::Create(world, "Box");
  // Posted by name first, so the log line can quote the name. The numeric post after it carries
  // only the hash.
  EXPECT_EQ(engine.PostEvent("NO_SUCH_EVENT", *box), kInvalidPlayingId);
  EXPECT_EQ(engine.PostEvent(GetIdFromString("NO_SUCH_EVENT"), *box), kInvalidPlayingId);
  EXPECT_EQ(engine.PostEvent("ANOTHER", *box), kInvalidPlayingId);
  // Three failed posts give two lines, because the first two share an id.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("'NO_SUCH_EVENT'"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine::audio
