#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/serial/config_asset.h"

// A named sphere on a body, kept as editor data.
struct BodyCoordinateData {
  glm::vec3 position{0.0f};
  std::string key;
  float radius = 0.0f;

  BodyCoordinateData() = default;
  BodyCoordinateData(const glm::vec3& position, std::string key, float radius)
      : position(position), key(std::move(key)), radius(radius) {}
  friend bool operator==(const BodyCoordinateData&, const BodyCoordinateData&) = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BodyCoordinateData, position, key, radius)

// A configuration asset of body spheres; nothing in the game reads it.
struct BodyCoordinateDataList {
  std::vector<BodyCoordinateData> coordinateDataList;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BodyCoordinateDataList, coordinateDataList)
