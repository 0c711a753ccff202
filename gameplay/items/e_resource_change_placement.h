#pragma once

#include <cstdint>
#include <utility>

#include "core/utils/enum_extensions.h"

namespace tarnwell::core::items {

// Where a change of an item amount came from; the texts are what analytics receives.
enum class EResourceChangePlacement : std::int32_t {
  None = 0,
  RobObject = 1,
  TicketRefill = 2,
  AdsRefill = 3,
  DeadDrop = 4,
  CarReception = 5,
  Cheats = 6,
};

}  // namespace tarnwell::core::items

template <>
struct tarnwell::utils::enum_extensions::EnumStringValues<
    tarnwell::core::items::EResourceChangePlacement> {
  using E = tarnwell::core::items::EResourceChangePlacement;
  static constexpr std::pair<E, EnumStringValue> kValues[] = {
      {E::None, {nullptr}},
      {E::RobObject, {"rob_object"}},
      {E::TicketRefill, {"ticket_refill"}},
      {E::AdsRefill, {"ads_refill"}},
      {E::DeadDrop, {"dead_drop"}},
      {E::CarReception, {"car_reception"}},
      {E::Cheats, {"cheats"}},
  };
};
