/*
 * Reads district data from JSON and registers the link components for it. The conversions build on
 * one another: reading a district field goes through the District overload, which checks the range
 * before casting. Values of the wrong shape throw and so stop the load of that component.
 */
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/serial/config_asset.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/world/district_links.h"

namespace tarnwell::core::ecs::district {

void from_json(const nlohmann::json& j, District& district) {
  const int value = j.get<int>();
  // The bound relies on StartYard being the highest enumerator; one added after it needs this
  // check and the message changed.
  if (value < 0 || value > static_cast<int>(District::StartYard)) {
    throw std::runtime_error("a district is 0 to 3, not " + std::to_string(value));
  }
  district = static_cast<District>(value);
}

namespace {
engine::physics::Bounds BoxFrom(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("a district box is an object");
  engine::physics::Bounds box;
  if (j.contains("center")) j.at("center").get_to(box.center);
  if (j.contains("extents")) j.at("extents").get_to(box.extents);
  return box;
}
}  // namespace

void from_json(const nlohmann::json& j, DistrictComp& district) {
  if (!j.is_object()) throw std::runtime_error("a district is an object");
  if (j.contains("district")) j.at("district").get_to(district.district);
  // Cleared even when the key is absent, so a reused component keeps no old boxes. A missing
  // "district" key, in contrast, leaves the old value.
  district.aabb.clear();
  if (j.contains("aabb")) {
    if (!j.at("aabb").is_array()) throw std::runtime_error("a district's aabb is an array");
    for (const auto& box : j.at("aabb")) district.aabb.push_back(BoxFrom(box));
  }
}
// For both structs a missing key takes the default-constructed value.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DistrictConnectionPointComp, districtA, districtB,
                                                radius)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InDistrictComp, updateInterval, district,
                                                updateDelay)

template <class T>
template <class Self>
void GizmoLink<T>::DeclareFields(engine::serial::Fields<Self>& fields) {
  // This body is visible only in this file, so a new GizmoLink type has to be instantiated here as
  // well.
  mono_links::MonoLink<T>::DeclareFields(fields);
  fields.Add("drawGizmo", &GizmoLink::drawGizmo);
  fields.Add("gizmoColor", &GizmoLink::gizmoColor);
}

void RegisterDistrictTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<DistrictLink>("DistrictLink");
  registry.Register<DistrictConnectionPointLink>("DistrictConnectionPointLink");
  registry.Register<InDistrictLink>("InDistrictLink");
}

}  // namespace tarnwell::core::ecs::district
