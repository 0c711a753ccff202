#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::render {
class Camera;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::ui {

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A root of UI drawing. A root overlay canvas covers the screen (its rectangle is the screen
// divided by its scale factor) and draws after the cameras; a world-space canvas is drawn by its
// camera. Canvases draw by sort order; a nested canvas draws inside its parent's order unless it
// overrides sorting.
class Canvas final : public scene::Behaviour {
 public:
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value);
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  const scene::Ref<render::Camera>& WorldCamera() const { return worldCamera_; }
  void SetWorldCamera(scene::Ref<render::Camera> camera);
  int AdditionalShaderChannels() const { return shaderChannels_; }
  void SetAdditionalShaderChannels(int mask) { shaderChannels_ = mask; }

  bool IsRootCanvas() const;
  // The outermost canvas above (or this one).
  Canvas& RootCanvas();
  // The order this canvas draws in: its own when root or overriding, else its parent's.
  int EffectiveSortingOrder() const;
  // The camera that draws it (none for overlays).
  render::Camera* EventCamera() const;

  static void DeclareFields(serial::Fields<Canvas>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  int shaderChannels_ = 0;
  scene::Ref<render::Camera> worldCamera_;
};

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Sets its canvas's scale factor from the screen size.
class CanvasScaler : public UIBehaviour {
 public:
  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  glm::vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 r) { referenceResolution_ = r; }
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float m) { matchWidthOrHeight_ = m; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f; }

  // Runs the scale mode's step for the screen size (the layout pass calls it).
  void Rescale(int screenWidth, int screenHeight);

  static void DeclareFields(serial::Fields<CanvasScaler>& fields);

 protected:
  virtual void HandleScaleWithScreenSize(int screenWidth, int screenHeight);
  void SetCanvasScale(float factor);

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  glm::vec2 referenceResolution_{800.0f, 600.0f};
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

// Alpha, interactability and hit-test blocking for everything below it.
class CanvasGroup final : public scene::Behaviour {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value);
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }

  static void DeclareFields(serial::Fields<CanvasGroup>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// Whether the groups above `object` let it be interacted with.
bool GroupsAllowInteraction(const scene::GameObject& object);

}  // namespace engine::ui
