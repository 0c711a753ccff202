/*
 * Holds tutorial definitions read from JSON and finds one by id. Placements are stored by name,
 * and members absent from the JSON keep their default values.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gameplay/items/restriction_json.h"

namespace tarnwell::core::configs {

enum class TutorialPlacement : std::uint8_t {
  All = 0,
  QuestStart = 1,
  QuestTaskComplete = 2,
  QuestComplete = 3,
  AfterTutorial = 4
};
// A string that matches no pair reads as the first one, so a misspelt placement becomes All
// without an error.
NLOHMANN_JSON_SERIALIZE_ENUM(TutorialPlacement,
                             {{TutorialPlacement::All, "All"},
                              {TutorialPlacement::QuestStart, "QuestStart"},
                              {TutorialPlacement::QuestTaskComplete, "QuestTaskComplete"},
                              {TutorialPlacement::QuestComplete, "QuestComplete"},
                              {TutorialPlacement::AfterTutorial, "AfterTutorial"}})

// PrefabResourcePath is carried but never loaded.
struct TutorialDef {
  std::string Id;
  std::string PrefabResourcePath;
  restrictions::RestrictionList Restrictions;
  std::vector<TutorialPlacement> AllowedPlacements;
};

// Tutorial definitions in priority order.
struct TutorialConfig {
  std::vector<TutorialDef> Defs;

  // The first definition with exactly this id, or none.
  const TutorialDef* TryFindDef(const std::string& id) const {
    // Ids are not checked for duplicates: the earlier definition wins. The result points into
    // Defs, so growing or replacing that vector invalidates it.
    for (const auto& def : Defs) {
      if (def.Id == id) return &def;
    }
    return nullptr;
  }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialDef, Id, PrefabResourcePath, Restrictions,
                                                AllowedPlacements)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TutorialConfig, Defs)

}  // namespace tarnwell::core::configs
