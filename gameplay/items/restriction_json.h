#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "gameplay/items/restriction_def.h"

// Restriction records in configuration carry their kind as a tag:
//   {"$type":"PlayerLevelRestriction","level":5}; null is an empty entry.
// An unknown or missing tag throws nlohmann::json::other_error, which the configuration reader
// reports with the file and the JSON path.
namespace nlohmann {

template <>
struct adl_serializer<std::shared_ptr<const tarnwell::core::restrictions::IRestrictionDef>> {
  static void to_json(
      json& j, const std::shared_ptr<const tarnwell::core::restrictions::IRestrictionDef>& r);
  static void from_json(const json& j,
                        std::shared_ptr<const tarnwell::core::restrictions::IRestrictionDef>& r);
};

}  // namespace nlohmann
