#pragma once

#include <string>

namespace tarnwell::app {

// "tarnwell: attribution: N events tracked": what the attribution back-end was handed.
std::string AttributionSummaryLine();

}  // namespace tarnwell::app
