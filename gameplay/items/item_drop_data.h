#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/config/items_config.h"

namespace tarnwell::core::items {

// One possible reward of a drop roll.
struct ItemDropData {
  ItemType Item = ItemType::Money;
  float ProbabilityWeight = 0;
  std::int32_t Amount = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemDropData, Item, ProbabilityWeight, Amount)

}  // namespace tarnwell::core::items
