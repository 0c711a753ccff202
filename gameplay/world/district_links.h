#pragma once

#include <glm/vec4.hpp>

#include "core/mono_links/mono_link.h"
#include "gameplay/world/district_components.h"

namespace engine::serial {
class TypeRegistry;
template <class T>
class Fields;
}  // namespace engine::serial

namespace tarnwell::core::ecs::district {

// The editor's drawing settings of a district's boxes or a connection point; the game never
// draws them.
template <class T>
class GizmoLink : public mono_links::MonoLink<T> {
 public:
  bool drawGizmo = true;
  glm::vec4 gizmoColor{0.0f, 0.0f, 1.0f, 1.0f};

  template <class Self>
  static void DeclareFields(engine::serial::Fields<Self>& fields);
};

class DistrictLink final : public GizmoLink<DistrictComp> {};
class DistrictConnectionPointLink final : public GizmoLink<DistrictConnectionPointComp> {};
class InDistrictLink final : public mono_links::MonoLink<InDistrictComp> {};

// Registers the district links for scenes and templates.
void RegisterDistrictTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::district
