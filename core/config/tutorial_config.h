#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tarnwell::core::configs {

enum class TutorialPlacement : std::uint8_t {
  All = 0,
  QuestStart = 1,
  QuestTaskComplete = 2,
  QuestComplete = 3,
  AfterTutorial = 4
};
NLOHMANN_JSON_SERIALIZE_ENUM(TutorialPlacement,
                             {{TutorialPlacement::All, "All"},
                              {TutorialPlacement::QuestStart, "QuestStart"},
                              {TutorialPlacement::QuestTaskComplete, "QuestTaskComplete"},
                              {TutorialPlacement::QuestComplete, "QuestComplete"},
                              {TutorialPlacement::AfterTutorial, "AfterTutorial"}})

// Restriction records are kept as their JSON for the restrictions service to read.
struct TutorialDef {
  std::string Id;
  std::string PrefabResourcePath;
  std::vector<nlohmann::json> Restrictions;
  std::vector<TutorialPlacement> AllowedPlacements;
};

// Tutorial definitions in priority order.
struct TutorialConfig {
  std::vector<TutorialDef> Defs;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialDef, Id, PrefabResourcePath, Restrictions,
                                                AllowedPlacements)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialConfig, Defs)

}  // namespace tarnwell::core::configs
