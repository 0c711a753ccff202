#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Text;
}

namespace tarnwell::core::ecs::vulkrag {

// The arrow near the monster: turns to face its target in the ground plane and shows the
// distance on its label.
class TargetArrowView : public engine::scene::Behaviour {
 public:
  // Set in the editor. `_distanceFormat` is a composite format with one item for the distance,
  // e.g. "{0:0} m" or "{0:F1}".
  engine::scene::Ref<engine::ui::Text> _distanceText;
  std::string _distanceFormat = "{0}";
  engine::scene::Ref<engine::scene::Transform> _target;
  glm::vec3 _targetWorldOffset{0.0f};
  bool _isActive = false;

  TargetArrowView() = default;
  TargetArrowView(const TargetArrowView& other);

  static void DeclareFields(engine::serial::Fields<TargetArrowView>& fields);

  void SetTarget(engine::scene::Ref<engine::scene::Transform> target) {
    _target = std::move(target);
  }
  // Writes the label; a format that does not parse is reported once and the distance shown alone.
  void SetDistance(float closestTargetDistance);

 protected:
  void LateUpdate() override;

 private:
  bool formatReported_ = false;
};

}  // namespace tarnwell::core::ecs::vulkrag
