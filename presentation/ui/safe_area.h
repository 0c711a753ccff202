#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::ui_system {

// Decides when to fit: when created, and one frame after its rectangle's size changed (several
// changes in one frame make one refresh).
class SafeAreaBaseBehaviour : public engine::ui::UIBehaviour {
 public:
  virtual void Refresh() = 0;
  void RefreshInternal();
  void OnRectTransformDimensionsChange() override;

 protected:
  void Awake() override;
  void OnDisable() override { pending_ = false; }
  void Update() override;
  engine::ui::RectTransform& Rect();

 private:
  engine::scene::Ref<engine::ui::RectTransform> rectTransform_;
  engine::ui::Rect lastSafeArea_;
  bool pending_ = false;
  std::int64_t pendingFrame_ = 0;
};

// Anchors a full-screen container to the safe area.
class SafeAreaFitter final : public SafeAreaBaseBehaviour {
 public:
  engine::ui::UIEvent<> Refreshed;
  void Refresh() override;
  static void DeclareFields(engine::serial::Fields<SafeAreaFitter>& fields);

  bool ignoreBottom = false;
  bool ignoreSides = false;
  glm::vec2 minAnchorRestriction{0.0f, 1.0f};
  glm::vec2 maxAnchorRestriction{1.0f, 0.0f};
};

enum class SafeAreaCompensationMode : std::uint8_t { None = 0, Top = 1, Bottom = 2 };

// Moves its top or bottom edge back out by what its fitter cut away.
class SafeAreaCompensator final : public engine::scene::Behaviour {
 public:
  void Refresh();
  static void DeclareFields(engine::serial::Fields<SafeAreaCompensator>& fields);

  engine::scene::Ref<SafeAreaFitter> safeAreaFitter;
  SafeAreaCompensationMode compensationMode = SafeAreaCompensationMode::Top;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isInitialized_ = false;
  glm::vec2 initOffsetMax_{0.0f};
  glm::vec2 initAnchoredPosition_{0.0f};
  int subscription_ = 0;
  engine::scene::Ref<SafeAreaFitter> subscribed_;
};

}  // namespace tarnwell::ui_system

namespace tarnwell {

// Anchors its rectangle to the safe area once, when created.
class UISafeArea final : public engine::ui::UIBehaviour {
 protected:
  void Awake() override;
};

}  // namespace tarnwell
