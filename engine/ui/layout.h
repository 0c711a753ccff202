#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/text.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::ui {

class RectTransform;

// Arranges the active children in a row or a column (for lists filled at run time). The layout
// pass runs it after its own rectangle is known.
class LayoutGroup : public UIBehaviour {
 public:
  // Padding left, right, top, bottom.
  glm::vec4 padding{0.0f};
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  virtual bool Vertical() const = 0;
  void SetLayout();
  // Width and height the children need with padding and spacing.
  glm::vec2 PreferredSize() const;

  static void DeclareFields(serial::Fields<LayoutGroup>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  bool Vertical() const override { return true; }
  static void DeclareFields(serial::Fields<VerticalLayoutGroup>& fields);
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  bool Vertical() const override { return false; }
  static void DeclareFields(serial::Fields<HorizontalLayoutGroup>& fields);
};

enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

// Sizes its rectangle to what its content prefers (its layout group, or its text).
class ContentSizeFitter final : public UIBehaviour {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayoutSize();
  static void DeclareFields(serial::Fields<ContentSizeFitter>& fields);
};

// The size an object's content prefers: its layout group's, its text's, its sprite's, or its
// rectangle's.
glm::vec2 PreferredSizeOf(const scene::GameObject& object);

}  // namespace engine::ui
