#pragma once

#include <nlohmann/json.hpp>

#include "engine/render/color.h"

namespace engine::render {

// Colours in files: [r, g, b, a] (scenes, materials) or {"r": .., "g": .., "b": .., "a": ..}
// (configuration assets; a missing channel keeps Color's default). Written as the object form.
// Anything else (unknown member, non-number, wrong length) throws std::runtime_error saying so.
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);

}  // namespace engine::render
