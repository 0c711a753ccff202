#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/draw_list_2d.h"
#include "engine/render/overlay.h"
#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"
#include "engine/ui/rect_transform.h"

namespace engine::input {
class InputSystem;
}
namespace engine::scene {
class World;
}

namespace engine::ui {

class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class RectMask;
class Selectable;

// A graphic as the last layout drew it: its canvas, sort order, depth and groups.
struct DrawnGraphic {
  scene::Ref<Graphic> graphic;
  Canvas* canvas = nullptr;  // the nearest canvas
  int sortingOrder = 0;
  int depth = 0;  // draw order over the whole frame
  bool blocksRaycasts = true;
  int clip = -1;  // the masks it is drawn inside (UISystem::ClipContains), -1 for none
};

// Keeps a callback registered while it lives.
class AppSubscription {
 public:
  AppSubscription() = default;
  explicit AppSubscription(std::shared_ptr<std::function<void(bool)>> f) : f_(std::move(f)) {}
  void Reset() { f_.reset(); }

 private:
  std::shared_ptr<std::function<void(bool)>> f_;
};

// The UI of one world: its canvases, the layout pass, the draw lists it hands the renderer,
// the graphics under a point, the screen's safe area and the application's pause and focus.
class UISystem final : public scene::Object, public render::OverlaySource {
 public:
  static UISystem& For(scene::World& world);
  explicit UISystem(scene::World& world);
  ~UISystem() override;

  void MarkDirty() { ++version_; }

  // Lays out every canvas and rebuilds what changed: scalers, root rectangles, anchored
  // positions, dimension callbacks and draw lists. A zero-sized screen changes nothing.
  void UpdateLayout();
  // Layout for a screen of that size (tests and the bench drive it without a renderer).
  void UpdateLayout(int screenWidth, int screenHeight);
  void CollectOverlays(int screenWidth, int screenHeight,
                       std::vector<render::OverlayBatch>& out) override;
  const std::vector<DrawnGraphic>& Drawn() const { return drawn_; }
  // Whether a screen point lies inside a drawn graphic's clip (always without one).
  bool ClipContains(int clip, glm::vec2 screenPoint) const;
  // Draw calls of the last built lists.
  int DrawCallCount() const;

  // Pointer input read by the event system (the process's default input unless set).
  input::InputSystem& Input();
  void SetInput(input::InputSystem* input) { input_ = input; }

  // The safe area in pixels (x, y from the bottom-left, width, height): the whole screen unless
  // set.
  Rect SafeArea() const;
  void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }

  // Application pause (minimised: true) and focus (lost: false), told by the platform layer.
  [[nodiscard]] AppSubscription OnApplicationPause(std::function<void(bool)> callback);
  [[nodiscard]] AppSubscription OnApplicationFocus(std::function<void(bool)> callback);
  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);

  // Registries kept by the components themselves.
  void Add(Canvas* c);
  void Remove(Canvas* c);
  void Add(GraphicRaycaster* r);
  void Remove(GraphicRaycaster* r);
  void Add(Selectable* s);
  void Remove(Selectable* s);
  const std::vector<Selectable*>& Selectables() const { return selectables_; }
  const std::vector<GraphicRaycaster*>& Raycasters() const { return raycasters_; }
  EventSystem* CurrentEventSystem() const;
  void SetCurrentEventSystem(EventSystem* system);

 private:
  struct Layer;
  // A mask met by the walk, inside the mask at `parent`; `screen` is its rectangle on the screen
  // cut by every mask above, remade with the draw lists.
  struct ClipNode {
    scene::Ref<RectMask> mask;
    int parent = -1;
    bool world = false;  // on a world-space canvas: `canvas` has the camera
    Canvas* canvas = nullptr;
    Rect screen;
  };
  void UpdateClips(int w, int h);
  void LayoutCanvas(Canvas& canvas, int w, int h);
  void LayoutTree(scene::Transform& t);
  void BuildLayers();
  void BuildLayer(Layer& layer);
  bool MatricesChanged() const;
  static void Notify(std::vector<std::weak_ptr<std::function<void(bool)>>>& list, bool value);

  scene::World* world_;
  std::uint64_t version_ = 1;
  std::uint64_t builtVersion_ = 0;
  int screenW_ = 0, screenH_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<GraphicRaycaster*> raycasters_;
  std::vector<Selectable*> selectables_;
  scene::Ref<EventSystem> eventSystem_;
  std::vector<std::unique_ptr<Layer>> layers_;
  std::vector<DrawnGraphic> drawn_;
  std::vector<ClipNode> clips_;
  input::InputSystem* input_ = nullptr;
  std::optional<Rect> safeArea_;
  std::vector<std::weak_ptr<std::function<void(bool)>>> pauseListeners_, focusListeners_;
  scene::PhaseRegistration inputHook_, layoutHook_;
};

}  // namespace engine::ui
