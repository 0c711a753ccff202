#pragma once

#include <nlohmann/json.hpp>

#include "tools/citygen/citygen.h"

namespace tarnwell::tools::citygen {

// The city's districts, in the order they are tried: the start yard round the spawn point,
// then the west half of the city (First) and the east half (Second), each reaching from below
// the streets to above the tallest roofs; and the point where the two halves meet on the
// spawn's street.
void AddDistricts(const City& city, nlohmann::ordered_json& objects);

}  // namespace tarnwell::tools::citygen
