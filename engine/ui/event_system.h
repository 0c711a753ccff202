#pragma once

#include <map>
#include <vector>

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

class Canvas;
class GraphicRaycaster;

enum class PointerButton : int { Left = 0, Right = 1, Middle = 2 };

// A pointer's state as handlers see it. The mouse is pointer -1; each finger is its finger id.
struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};  // mouse-wheel steps of this frame
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  int clickCount = 0;
  double clickTime = -1.0;
  bool dragging = false;
  bool eligibleForClick = false;
  scene::Ref<scene::GameObject> pointerEnter;     // the object under the pointer
  scene::Ref<scene::GameObject> pointerPress;     // the object that took the press
  scene::Ref<scene::GameObject> rawPointerPress;  // what was hit at the press
  scene::Ref<scene::GameObject> pointerDrag;
  std::vector<scene::Ref<scene::GameObject>> hovered;
};

// Handlers: components that implement these hear the pointer.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

struct RaycastResult {
  scene::Ref<scene::GameObject> gameObject;
  int sortingOrder = 0;
  int depth = 0;
};

// Turns mouse and touch input into pointer events on what the raycasters hit, topmost first.
// One event system is current per world: the last one enabled.
class EventSystem final : public scene::Behaviour {
 public:
  static EventSystem* Current(scene::World& world);

  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels; }
  scene::GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(const scene::Ref<scene::GameObject>& object);
  // Whether the pointer (the mouse by default) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  // Reads the input of this frame and sends the events (the frame's input phase runs it).
  void Process();

  static void DeclareFields(serial::Fields<EventSystem>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ProcessPointer(PointerEventData& data, glm::vec2 position, bool pressed, bool released,
                      bool remove);
  void Press(PointerEventData& data, const scene::Ref<scene::GameObject>& hit);
  void Release(PointerEventData& data, const scene::Ref<scene::GameObject>& hit);
  void Drag(PointerEventData& data);
  void EnterExit(PointerEventData& data, const scene::Ref<scene::GameObject>& hit);

  int dragThreshold_ = 10;
  scene::Ref<scene::GameObject> selected_;
  std::map<int, PointerEventData> pointers_;
  bool mouseSeen_ = false;
};

// Finds the graphics of its canvas under a pointer. Disabled, it finds nothing.
class GraphicRaycaster final : public scene::Behaviour {
 public:
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;
  Canvas* GetCanvas() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The nearest object from `object` upwards with an enabled component that is a T; none if none.
template <class T>
scene::GameObject* GetEventHandler(scene::GameObject* object);
// Calls `call` on every enabled T of the nearest such object; returns that object.
template <class T, class F>
scene::GameObject* ExecuteHierarchy(scene::GameObject* object, F&& call);

}  // namespace engine::ui

#include "engine/ui/event_system_inl.h"
