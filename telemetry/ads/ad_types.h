#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/utils/enum_extensions.h"

namespace tarnwell::ads {

// Where an advert is offered. The values 2 to 7 have no member.
enum class EAdPlacement : std::uint8_t {
  None = 0,
  RewardedRobBoost = 1,
  RewardedResurrect = 8,
  InterstitialQuestDone = 9,
  InterstitialQuestFailed = 10,
  InterstitialPlayerDied = 11,
  InterstitialByTime = 12,
};

enum class EAdViewResult : std::int32_t { Viewed = 0, Skipped = 1, Failed = 2 };

// The placement's analytics text; empty for None and for values without a member.
std::string PlacementText(EAdPlacement placement);

}  // namespace tarnwell::ads

namespace tarnwell::utils::enum_extensions {
template <>
struct EnumStringValues<ads::EAdPlacement> {
  static constexpr std::pair<ads::EAdPlacement, EnumStringValue> kValues[] = {
      {ads::EAdPlacement::RewardedRobBoost, {"ad_rewarded_rob_boost"}},
      {ads::EAdPlacement::RewardedResurrect, {"ad_rewarded_resurrect"}},
      {ads::EAdPlacement::InterstitialQuestDone, {"ad_interstitial_quest_done"}},
      {ads::EAdPlacement::InterstitialQuestFailed, {"ad_interstitial_quest_failed"}},
      {ads::EAdPlacement::InterstitialPlayerDied, {"ad_interstitial_character_died"}},
      {ads::EAdPlacement::InterstitialByTime, {"ad_interstitial_by_time"}},
  };
};
}  // namespace tarnwell::utils::enum_extensions
