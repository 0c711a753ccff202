#pragma once

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/serial/serial_error.h"

// Configuration assets are plain records read from JSON with nlohmann's defaulting macros: a
// missing field keeps the record's default. The loader is strict about what is present: a field
// the record does not have, or a value of the wrong type, is an error naming the file and the
// field's JSON path.

namespace engine::serial {

// A configuration asset that does not fit its record; Path() is "" for the document itself.
class ConfigAssetError : public SerialError {
 public:
  using SerialError::SerialError;
};

namespace detail {

// Turns an input document into the record and back into JSON; throws when the input does not fit.
using RoundTrip = std::function<nlohmann::json(const nlohmann::json&)>;

nlohmann::json ParseJsonText(std::string_view text, const std::string& file);
std::string ReadTextFile(const std::filesystem::path& file);
// Throws ConfigAssetError when the record cannot be made from `input`, or when the input holds
// what the record does not keep (unknown fields) or had to convert (wrong types).
void Validate(const nlohmann::json& input, const RoundTrip& roundTrip, const std::string& file);

}  // namespace detail

// Reads a record of type T from JSON text; `file` names the source in errors.
template <class T>
T ParseConfigAsset(std::string_view text, const std::string& file) {
  const nlohmann::json input = detail::ParseJsonText(text, file);
  detail::Validate(
      input, [](const nlohmann::json& in) { return nlohmann::json(in.get<T>()); }, file);
  return input.get<T>();
}

template <class T>
T LoadConfigAsset(const std::filesystem::path& file) {
  return ParseConfigAsset<T>(detail::ReadTextFile(file), file.string());
}

// A configuration record loaded among the resources.
template <class T>
class ConfigAsset final : public scene::Object {
 public:
  explicit ConfigAsset(T v) : value(std::move(v)) {}
  T value;
};

// Lets `resources` load ConfigAsset<T> from "<path>.json"; a bad asset is logged by the
// resources with the file and field, and loads as none.
template <class T>
void RegisterConfigAsset(scene::Resources& resources) {
  resources.RegisterLoader<ConfigAsset<T>>(
      {".json"}, [](const scene::Resources::LoadRequest& request) -> scene::Ref<scene::Object> {
        auto asset = std::make_unique<ConfigAsset<T>>(LoadConfigAsset<T>(request.file));
        asset->SetName(request.path);
        return request.world.AdoptAsset(std::move(asset));
      });
}

}  // namespace engine::serial

// Vectors are written as objects of their named components.
namespace glm {
inline void to_json(nlohmann::json& j, const vec2& v) {
  j = {{"x", v.x}, {"y", v.y}};
}
inline void from_json(const nlohmann::json& j, vec2& v) {
  v = vec2(j.value("x", 0.0f), j.value("y", 0.0f));
}
inline void to_json(nlohmann::json& j, const vec3& v) {
  j = {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}
inline void from_json(const nlohmann::json& j, vec3& v) {
  v = vec3(j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f));
}
inline void to_json(nlohmann::json& j, const vec4& v) {
  j = {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}};
}
inline void from_json(const nlohmann::json& j, vec4& v) {
  v = vec4(j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f), j.value("w", 0.0f));
}
}  // namespace glm
