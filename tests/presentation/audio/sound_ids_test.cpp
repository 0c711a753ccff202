/*
 * Checks the table of sound ids against the function that computes an id from a name. Some
 * constants are pinned to literal values at compile time, and the same names are then hashed at
 * run time, so the table and the function cannot drift apart unnoticed for these examples. Further
 * checks cover ids shared between groups and the sizes of the name lists.
 */
#include "presentation/audio/sound_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarnwell::sound {
namespace {

using engine::audio::GetIdFromString;

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(SoundIds, TheExampleIdsHoldInLowerAndUpperCase) {
  // A wrong constant here stops the build, before any test runs.
  static_assert(SoundIds::EVENTS::AMBIENCE_CITY == 0xE4599E41u);
  static_assert(SoundIds::STATES::ST_GAME_VIEW::STATE::GAME_VIEW_MAIN == 0x6F0C50FFu);
  static_assert(SoundIds::STATES::ST_GAME_VIEW::GROUP == 0x50C1EE9Bu);
  static_assert(SoundIds::STATES::ST_GAME_VIEW::STATE::NONE == 0x2CA33BDBu);
  static_assert(SoundIds::EVENTS::UI_BUTTON_CLICK == 0x63366687u);
  const struct {
    const char* name;
    std::uint32_t id;
  } examples[] = {{"AMBIENCE_CITY", 0xE4599E41u},
                  {"GAME_VIEW_MAIN", 0x6F0C50FFu},
                  {"ST_GAME_VIEW", 0x50C1EE9Bu},
                  {"NONE", 0x2CA33BDBu},
                  {"UI_BUTTON_CLICK", 0x63366687u}};
  for (const auto& e : examples) {
    // AMBIENCE_CITY and ambience_city must both give 0xE4599E41: letter case has no part in the
    // id.
    EXPECT_EQ(GetIdFromString(e.name), e.id) << e.name;
    EXPECT_EQ(GetIdFromString(Lower(e.name)), e.id) << e.name;
  }
}

TEST(SoundIds, NoneIsOneIdAcrossGroupsThatOnlyTheGroupTellsApart) {
  // NONE has the same id in each group compared here, so a state id alone does not tell which
  // group it belongs to; the group id has to go with it.
  static_assert(SoundIds::STATES::ST_GAME_VIEW::STATE::NONE ==
                SoundIds::STATES::ST_PLAYER_LOCATION::STATE::NONE);
  static_assert(SoundIds::STATES::ST_AMBIENCE_LOCATION::STATE::NONE ==
                SoundIds::STATES::ST_GAME_TUTORIAL::STATE::NONE);
  EXPECT_NE(SoundIds::STATES::ST_GAME_VIEW::GROUP, SoundIds::STATES::ST_PLAYER_LOCATION::GROUP);
}

TEST(SoundIds, TablesHaveTheirSizesAndDistinctIds) {
  // The sizes are fixed numbers, so adding or removing a name in one of these lists means changing
  // its count here as well.
  EXPECT_EQ(SoundIds::EVENTS::NAMES.size(), 78u);
  EXPECT_EQ(SoundIds::STATES::NAMES.size(), 4u);
  EXPECT_EQ(SoundIds::SWITCHES::NAMES.size(), 7u);
  EXPECT_EQ(SoundIds::GAME_PARAMETERS::NAMES.size(), 6u);
  EXPECT_EQ(SoundIds::BANKS::NAMES.size(), 2u);
  EXPECT_EQ(SoundIds::BUSSES::NAMES.size(), 10u);
  EXPECT_EQ(SoundIds::AUDIO_DEVICES::NAMES.size(), 2u);
  EXPECT_EQ(SoundIds::STATES::ST_GAME_VIEW::STATE::NAMES.size(), 5u);
  EXPECT_EQ(SoundIds::SWITCHES::SW_CAR_TYPE::SWITCH::NAMES.size(), 9u);
  // A set drops duplicates, so 78 names that leave 78 entries prove that no two events share an
  // id.
  std::set<std::uint32_t> events;
  for (auto name : SoundIds::EVENTS::NAMES) events.insert(GetIdFromString(name));
  EXPECT_EQ(events.size(), 78u);
  // The misspelt names are the project's own.
  EXPECT_EQ(SoundIds::EVENTS::EFFEECT_WANTED_STOP, GetIdFromString("effeect_wanted_stop"));
  EXPECT_EQ(SoundIds::SWITCHES::SW_CAR_TYPE::SWITCH::CAR_TYPE_BULLDOREZ,
            GetIdFromString("CAR_TYPE_BULLDOREZ"));
}

}  // namespace
}  // namespace tarnwell::sound
