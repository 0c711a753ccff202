#pragma once

#include "engine/scene/component.h"

namespace engine::ui {

class RectTransform;

// Base of the UI's components: hears when its rectangle changes size and reaches its
// RectTransform.
class UIBehaviour : public scene::Behaviour {
 public:
  RectTransform& GetRectTransform() const;
  // Called by the layout pass when the rectangle's size changed since the last pass.
  virtual void OnRectTransformDimensionsChange() {}
};

}  // namespace engine::ui
