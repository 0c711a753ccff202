/*
 * Reads and writes Color as JSON through the to_json and from_json overloads that nlohmann::json
 * finds by argument-dependent lookup.
 */
#include "engine/render/color_json.h"

#include <stdexcept>
#include <string>

#include "engine/serial/fields.h"

namespace engine::render {

void to_json(nlohmann::json& j, const Color& c) {
  j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_array()) {
    c = Color(serial::detail::ReadVector<4>(j));
    return;
  }
  // it.key() below works on objects only, so other types must be refused first.
  if (!j.is_object()) {
    throw std::runtime_error("expected a colour as [r, g, b, a] or an object of r, g, b, a, got " +
                             serial::detail::JsonTypeName(j));
  }
  // Channels are gathered in a fresh Color and assigned at the end, so a bad member leaves c
  // unchanged. With {"r": 1} the result is (1, 0, 0, 1).
  Color out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    float* channel = it.key() == "r"   ? &out.r
                     : it.key() == "g" ? &out.g
                     : it.key() == "b" ? &out.b
                     : it.key() == "a" ? &out.a
                                       : nullptr;
    if (!channel) throw std::runtime_error("unknown colour channel '" + it.key() + "'");
    if (!it->is_number()) {
      throw std::runtime_error("expected a number for '" + it.key() + "', got " +
                               serial::detail::JsonTypeName(*it));
    }
    *channel = it->get<float>();
  }
  c = out;
}

}  // namespace engine::render
