#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "presentation/tutorial/element_interfaces.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Canvas;
class GraphicRaycaster;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace tarnwell::tutorial {

// On the arrow object: the offset rectangle carries the graphic, pointing away from the element
// along its local up-direction.
class HighlighterArrow final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::ui::RectTransform> _offsetTransform;
  // Sits on `parent`'s centre, turned by `degree` about the view axis, the graphic pushed out by
  // `radius`.
  void Initialize(float radius, float degree, engine::scene::Transform& parent);
  static void DeclareFields(engine::serial::Fields<HighlighterArrow>& fields);
};

// Sized to an element; no highlighter shows one.
class HighlighterEffect final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Transform> scaleTransform;
  void Initialize(engine::scene::Transform& parent, float width, float height);
  static void DeclareFields(engine::serial::Fields<HighlighterEffect>& fields);
};

// The one full-screen dimmer, shared by every highlight that fades the background and counted so
// it stays until the last one lets go.
class HighlighterFadeScreen final : public engine::scene::Behaviour {
 public:
  static constexpr const char* kResource = "Tutorials/UI/FadeScreen";
  static constexpr float kAlpha = 0.6f;
  static constexpr float kDuration = 0.5f;

  engine::scene::Ref<engine::ui::Image> _image;

  static void Use(engine::scene::World& world);
  static void Unuse();
  static int RefCount() { return _refCount; }
  static engine::scene::Ref<HighlighterFadeScreen> Instance() { return _instance; }
  // Fades to kAlpha (or 0) over kDuration of real time; blocks rays exactly while visible.
  void SetVisible(bool isVisible);

  static void DeclareFields(engine::serial::Fields<HighlighterFadeScreen>& fields);

 protected:
  void Awake() override;

 private:
  engine::tween::Tween _tweener;
  static int _refCount;
  static engine::scene::Ref<HighlighterFadeScreen> _instance;
};

// Lifts its element above every other canvas, lets it take clicks on its own, points an arrow at
// it and dims the rest through the shared fade screen. Dispose takes all of that back: the
// effects at once, the sorting a frame later (or at once when it cannot wait for that frame).
class ElementHighlighter final : public engine::scene::Behaviour {
 public:
  static constexpr int CanvasOrder = 1000;
  static constexpr const char* kArrowResource = "Tutorials/UI/ArrowPrefab";

  ArrowAlignment Alignment = ArrowAlignment::Top;
  bool FadeBackground = true;
  bool ShowArrow = true;
  bool ShowEffect = true;

  void Dispose();
  bool IsDisposed() const { return _disposed; }
  const engine::scene::Ref<HighlighterArrow>& Arrow() const { return _arrow; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct CanvasSettings {
    bool OverrideSorting = false;
    int SortingOrder = 0;
  };
  void RemoveEffects();
  void RestoreSorting();
  int HighlightersUpTheHierarchy() const;

  engine::scene::Ref<engine::ui::Canvas> _canvas;
  std::optional<CanvasSettings> _initialSettings;
  engine::scene::Ref<engine::ui::GraphicRaycaster> _graphicRaycaster;
  engine::scene::Ref<HighlighterArrow> _arrow;
  engine::scene::Ref<HighlighterEffect> _effect;
  bool _disposed = false;
  bool started_ = false;
  bool usesFade_ = false;
  bool restorePending_ = false;
  std::int64_t restoreFrame_ = 0;
};

}  // namespace tarnwell::tutorial
