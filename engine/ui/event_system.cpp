/*
 * Turns mouse and touch state into pointer events and delivers them to handler components. For
 * each pointer, Process raycasts at the new position, takes the topmost hit, runs the press, drag
 * or release step and then updates hovering. The PointerEventData kept per pointer in pointers_
 * carries the pressed, dragged and hovered objects from one call to the next. Raycasters test the
 * graphics that UISystem lists as drawn, so that list decides what can be hit.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
constexpr double kDoubleClickSeconds = 0.3;
// Key of the mouse in pointers_, which touches share under their finger ids.
constexpr int kMousePointer = -1;

bool IsChildOrSelf(scene::GameObject* child, scene::GameObject* parent) {
  return child && parent &&
         (child == parent || child->GetTransform().IsChildOf(parent->GetTransform()));
}
}  // namespace

// ---- EventSystem ----------------------------------------------------------------------------

void EventSystem::DeclareFields(serial::Fields<EventSystem>& f) {
  f.Add("pixelDragThreshold", &EventSystem::dragThreshold_);
}

EventSystem* EventSystem::Current(scene::World& world) {
  return UISystem::For(world).CurrentEventSystem();
}

void EventSystem::OnEnable() {
  UISystem::For(GetWorld()).SetCurrentEventSystem(this);
}
void EventSystem::OnDisable() {
  UISystem& ui = UISystem::For(GetWorld());
  // Another event system enabled later may have taken over as current, and it must not be cleared
  // by this one.
  if (ui.CurrentEventSystem() == this) ui.SetCurrentEventSystem(nullptr);
}

void EventSystem::SetSelectedGameObject(const scene::Ref<scene::GameObject>& object) {
  selected_ = object;
}

// Answers from the last processed hit; an unknown pointer, such as a finger already lifted, gives
// false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && static_cast<bool>(it->second.pointerEnter);
}

void EventSystem::RaycastAll(const PointerEventData& data,
                             std::vector<RaycastResult>& results) const {
  results.clear();
  for (GraphicRaycaster* r : UISystem::For(GetWorld()).Raycasters()) {
    if (r->IsActiveAndEnabled()) r->Raycast(data, results);
  }
  // Puts the topmost hit first: order 1 with depth 0 comes before order 0 with depth 9. The stable
  // sort keeps full ties in the order the raycasters reported them.
  std::stable_sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

void EventSystem::Process() {
  input::InputSystem& in = UISystem::For(GetWorld()).Input();
  const glm::vec2 mouse = in.ReadValue(input::paths::kMousePosition);
  const bool pressed = in.WasPressedThisFrame(input::paths::kMouseLeft);
  const bool released = in.WasReleasedThisFrame(input::paths::kMouseLeft);
  const glm::vec2 wheel = in.ScrollDelta();
  // An idle mouse at exactly (0, 0) counts as not there yet. Once any activity was seen,
  // mouseSeen_ keeps it processed, even if it returns to that point.
  if (pressed || released || in.IsDown(input::paths::kMouseLeft) || mouse != glm::vec2(0.0f) ||
      wheel != glm::vec2(0.0f) || mouseSeen_) {
    mouseSeen_ = true;
    PointerEventData& data = pointers_[kMousePointer];
    ProcessPointer(data, mouse, pressed, released, false);
    data.scrollDelta = wheel;
    // Runs after ProcessPointer has refreshed pointerEnter, so the wheel goes to what is under the
    // mouse now.
    if (wheel != glm::vec2(0.0f)) {
      ExecuteHierarchy<ScrollHandler>(data.pointerEnter.Get(),
                                      [&](ScrollHandler& h) { h.OnScroll(data); });
    }
  }
  for (const input::Touch& t : in.Touches()) {
    // The mouse's own touch is the mouse pointer above: the UI hears it once.
    if (t.mouse) continue;
    PointerEventData& data = pointers_[t.fingerId];
    data.pointerId = t.fingerId;
    const bool ended =
        t.phase == input::TouchPhase::Ended || t.phase == input::TouchPhase::Canceled;
    // An ended touch is both released and removed: it gets its release first, then leaves
    // everything it hovered.
    ProcessPointer(data, t.position, t.phase == input::TouchPhase::Began, ended, ended);
    // `data` refers into the map and must not be used after this. A later touch with the same
    // finger id starts from fresh state.
    if (ended) pointers_.erase(t.fingerId);
  }
}

void EventSystem::ProcessPointer(PointerEventData& data, glm::vec2 position, bool pressed,
                                 bool released, bool remove) {
  // Must come before the position is overwritten, as it needs the previous one.
  data.delta = position - data.position;
  data.position = position;
  std::vector<RaycastResult> hits;
  RaycastAll(data, hits);
  scene::Ref<scene::GameObject> hit =
      hits.empty() ? scene::Ref<scene::GameObject>() : hits.front().gameObject;
  if (pressed) Press(data, hit);
  // A press and a release in the same frame both run, in that order, without a drag step between
  // them.
  if (!pressed && !released) Drag(data);
  if (released) Release(data, hit);
  EnterExit(data, remove ? scene::Ref<scene::GameObject>() : hit);
}

// Compares the chain of ancestors under the old hit with the new one and notifies only the
// difference. Moving from a label to an icon inside the same button exits the label and enters the
// icon, while the button hears nothing. An empty hit exits the whole old chain.
void EventSystem::EnterExit(PointerEventData& data, const scene::Ref<scene::GameObject>& hit) {
  if (data.pointerEnter == hit) return;
  // Exit from the old object up to (not including) the common ancestor, enter down to the new.
  std::vector<scene::Ref<scene::GameObject>> old = data.hovered;
  std::vector<scene::Ref<scene::GameObject>> now;
  for (scene::GameObject* go = hit.Get(); go;) {
    now.emplace_back(go);
    scene::Transform* p = go->GetTransform().Parent();
    go = p ? &p->GetGameObject() : nullptr;
  }
  for (const auto& o : old) {
    if (!o || std::find(now.begin(), now.end(), o) != now.end()) continue;
    for (const auto& h : o->GetComponents<PointerExitHandler>()) h->OnPointerExit(data);
  }
  // `now` runs from the hit upwards, so going through it backwards enters parents before their
  // children.
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (!*it || std::find(old.begin(), old.end(), *it) != old.end()) continue;
    for (const auto& h : (*it)->GetComponents<PointerEnterHandler>()) h->OnPointerEnter(data);
  }
  // Stored after the handlers have run, so during exit and enter events pointerEnter still names
  // the old object.
  data.hovered = std::move(now);
  data.pointerEnter = hit;
}

void EventSystem::Press(PointerEventData& data, const scene::Ref<scene::GameObject>& hit) {
  data.pressPosition = data.position;
  data.eligibleForClick = true;
  data.delta = glm::vec2(0.0f);
  data.dragging = false;
  data.rawPointerPress = hit;
  scene::GameObject* target = ExecuteHierarchy<PointerDownHandler>(
      hit.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(data); });
  // With no pointer-down handler, the object that would take the click counts as pressed, so
  // Release can still click it.
  if (!target) target = GetEventHandler<PointerClickHandler>(hit.Get());
  const double now = GetWorld().GetTime().UnscaledTime();
  if (target && data.pointerPress.Get() == target && now - data.clickTime < kDoubleClickSeconds) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.clickTime = now;
  data.pointerPress = scene::Ref<scene::GameObject>(target);
  // A selectable target takes the selection, a target without one leaves it alone, and a press
  // that reaches no target clears it.
  if (target && GetEventHandler<Selectable>(target)) {
    selected_ = scene::Ref<scene::GameObject>(GetEventHandler<Selectable>(target));
  } else if (!target) {
    selected_ = {};
  }
  // Looked up separately from the pressed object, so a button can be pressed while an ancestor
  // stands ready to be dragged.
  data.pointerDrag = scene::Ref<scene::GameObject>(GetEventHandler<DragHandler>(hit.Get()));
}

void EventSystem::Drag(PointerEventData& data) {
  scene::GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;
  // Measured from the press position, not per frame, so slow movement adds up. With a threshold of
  // 10, a press at (100, 100) starts dragging at (106, 108), which is exactly 10 away.
  if (!data.dragging &&
      glm::distance(data.pressPosition, data.position) >= static_cast<float>(dragThreshold_)) {
    for (const auto& h : drag->GetComponents<BeginDragHandler>()) h->OnBeginDrag(data);
    data.dragging = true;
  }
  // Read again because a begin-drag handler may have destroyed the object.
  drag = data.pointerDrag.Get();
  if (data.dragging && drag && data.delta != glm::vec2(0.0f)) {
    // When the pressed object is also the dragged one it stays pressed, and can still be clicked
    // if released over itself.
    if (data.pointerPress && data.pointerPress.Get() != drag) {
      // The drag takes over: the pressed object is let go without a click.
      for (const auto& h : data.pointerPress->GetComponents<PointerUpHandler>())
        h->OnPointerUp(data);
      data.eligibleForClick = false;
      // Cleared so that Release doesn't send this object a second pointer-up.
      data.pointerPress = {};
    }
    for (const auto& h : drag->GetComponents<DragHandler>()) h->OnDrag(data);
  }
}

void EventSystem::Release(PointerEventData& data, const scene::Ref<scene::GameObject>& hit) {
  if (scene::GameObject* press = data.pointerPress.Get()) {
    // The pointer-up handlers may destroy the object; this handle then turns empty, where the raw
    // pointer would dangle.
    scene::Ref<scene::GameObject> keep(press);
    for (const auto& h : press->GetComponents<PointerUpHandler>()) h->OnPointerUp(data);
    scene::GameObject* clickHandler = GetEventHandler<PointerClickHandler>(hit.Get());
    // A click needs the release to resolve to the pressed object: pressing a button and letting go
    // elsewhere gives the pointer-up alone.
    if (keep && data.eligibleForClick && clickHandler == keep.Get()) {
      for (const auto& h : keep->GetComponents<PointerClickHandler>()) {
        // The handler interface is cast to its component to learn whether it is enabled, so
        // disabled handlers get no click.
        auto* c = dynamic_cast<scene::Component*>(h.Get());
        if (c && c->IsActiveAndEnabled()) h->OnPointerClick(data);
      }
    }
  }
  if (data.dragging && data.pointerDrag) {
    for (const auto& h : data.pointerDrag->GetComponents<EndDragHandler>()) h->OnEndDrag(data);
  }
  data.eligibleForClick = false;
  data.pointerPress = {};
  data.rawPointerPress = {};
  data.pointerDrag = {};
  data.dragging = false;
  (void)IsChildOrSelf;
}

// ---- GraphicRaycaster -----------------------------------------------------------------------

void GraphicRaycaster::OnEnable() {
  UISystem::For(GetWorld()).Add(this);
}
void GraphicRaycaster::OnDisable() {
  UISystem::For(GetWorld()).Remove(this);
}

Canvas* GraphicRaycaster::GetCanvas() const {
  return GetComponent<Canvas>().Get();
}

// Appends hits in drawing-list order and leaves sorting to RaycastAll. Only graphics drawn by this
// object's own canvas count, so a nested canvas needs its own raycaster.
void GraphicRaycaster::Raycast(const PointerEventData& data,
                               std::vector<RaycastResult>& results) const {
  Canvas* canvas = GetCanvas();
  if (!canvas) return;
  // Taken from the root canvas, so a nested canvas's own render mode and camera play no part in
  // hit tests.
  const render::Camera* camera = canvas->RootCanvas().EventCamera();
  const UISystem& ui = UISystem::For(GetWorld());
  for (const DrawnGraphic& d : ui.Drawn()) {
    Graphic* g = d.graphic.Get();
    if (!g || d.canvas != canvas || !d.blocksRaycasts || !g->RaycastTarget() ||
        !g->IsActiveAndEnabled()) {
      continue;
    }
    // A point outside the graphic's clip misses it, even where its rectangle extends that far.
    if (!ui.ClipContains(d.clip, data.position)) continue;
    if (!rect_utility::RectangleContainsScreenPoint(g->GetRectTransform(), data.position, camera))
      continue;
    if (!g->IsRaycastLocationValid(data.position, camera)) continue;
    results.push_back(
        {scene::Ref<scene::GameObject>(&g->GetGameObject()), d.sortingOrder, d.depth});
  }
}

}  // namespace engine::ui
