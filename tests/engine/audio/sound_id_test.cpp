/*
 * Pins the hash that turns sound names into ids, and the reference types that read such names from
 * JSON. The ids are written out as numbers, so a change to the hash fails here.
 */
#include "engine/audio/sound_id.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/sound_references.h"

namespace engine::audio {
namespace {

TEST(SoundId, IsTheLowerCaseFnv1HashAtCompileTime) {
  // A static_assert compiles only if the function can run at compile time.
  static_assert(GetIdFromString("AMBIENCE_CITY") == 0xE4599E41u);
  static_assert(GetIdFromString("ui_button_click") == GetIdFromString("UI_BUTTON_CLICK"));
  EXPECT_EQ(GetIdFromString(""), 2166136261u);
}

TEST(SoundReferences, ReadNamesAndAreValidOnlyWhenSet) {
  EventReference event = nlohmann::json("UI_BUTTON_CLICK").get<EventReference>();
  EXPECT_EQ(event.Id, 0x63366687u);
  EXPECT_TRUE(event.IsValid());
  // A JSON null is accepted and leaves the reference unset.
  EXPECT_FALSE(nlohmann::json(nullptr).get<EventReference>().IsValid());
  EXPECT_FALSE(EventReference("").IsValid());

  auto state =
      nlohmann::json{{"Group", "ST_GAME_VIEW"}, {"Name", "GAME_VIEW_MAIN"}}.get<StateReference>();
  EXPECT_EQ(state.GroupId, 0x50C1EE9Bu);
  EXPECT_EQ(state.Id, 0x6F0C50FFu);
  EXPECT_TRUE(state.IsValid());
  // A group without a name is not enough to be valid.
  EXPECT_FALSE(StateReference("ST_GAME_VIEW", "").IsValid());
  const nlohmann::json nameOnly = {{"Name", "X"}};
  // A name without its group is an error, not an unset reference.
  EXPECT_THROW(nameOnly.get<SwitchReference>(), std::runtime_error);
}

}  // namespace
}  // namespace engine::audio
