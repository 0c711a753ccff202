#pragma once

#include <string>

namespace tarnwell::app {

// The summary line of what the player holds, money first: "tarnwell: inventory: money 25, ...".
std::string InventorySummaryLine();

}  // namespace tarnwell::app
