/*
 * Turns one finger on the screen into a stick value and moves the knob and its base to match. Each
 * frame ScanTouches feeds the touches into OnPointerDown and OnDrag, which record positions, or
 * OnPointerUp, which resets the stick; Step then moves the point, places the images and sends the
 * value. `currentFingerId` is -1 while no finger is held and otherwise shuts out other fingers.
 * Positions are kept in the local space of the parent rectangle, with `pointerDownPos` as the
 * stick's origin.
 */
#include "presentation/input/dynamic_screen_stick.h"

#include <glm/geometric.hpp>

#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tarnwell::input {

namespace {
// Compared with a squared length: a drag of 0.2 gives 0.04 and counts as rest, one of 0.3 gives
// 0.09 and does not.
constexpr float kRestDragSqr = 0.05f;
constexpr float kDirectionEpsilon = 0.00001f;
const glm::vec2 kCentre{0.5f, 0.5f};

float LengthSqr(glm::vec2 v) {
  return glm::dot(v, v);
}
}  // namespace

void DynamicScreenStick::DeclareFields(engine::serial::Fields<DynamicScreenStick>& f) {
  DeclareControlPath(f, "controlPath");
  f.Add("movementRange", &DynamicScreenStick::movementRange)
      .Add("onScreenOffset", &DynamicScreenStick::onScreenOffset)
      .Add("mode", &DynamicScreenStick::mode)
      .Add("background", &DynamicScreenStick::background)
      .Add("backgroundImage", &DynamicScreenStick::backgroundImage)
      .Add("workArea", &DynamicScreenStick::workArea)
      .Add("elasticity", &DynamicScreenStick::elasticity)
      .Add("hideInactive", &DynamicScreenStick::hideInactive)
      .Add("useDragActivation", &DynamicScreenStick::useDragActivation)
      .Add("showDelay", &DynamicScreenStick::showDelay)
      .Add("sendValueType", &DynamicScreenStick::sendValueType)
      .Add("IgnoreUI", &DynamicScreenStick::ignoreUI);
}

// The knob's own pieces are taken at creation, so that switching the stick before its first
// frame already shows or hides them.
void DynamicScreenStick::Awake() {
  rectTransform = GetComponent<engine::ui::RectTransform>();
  img = GetComponent<engine::ui::Image>();
}

void DynamicScreenStick::Start() {
  // The first frame's Start comes before the frame's layout pass: measure a laid-out canvas.
  engine::ui::UISystem::For(GetWorld()).UpdateLayout();
  if (rectTransform) {
    rectTransform->SetAnchorsKeepingPosition(kCentre, kCentre);
    // Read after the anchors are changed, because an anchored position is relative to them.
    startPos = rectTransform->AnchoredPosition();
  }
  if (background) {
    background->SetAnchorsKeepingPosition(kCentre, kCentre);
    if (rectTransform) background->GetTransform().SetPosition(GetTransform().Position());
  }
  if (engine::scene::Transform* parent = GetTransform().Parent()) {
    parentTransform = parent->GetGameObject().GetComponentInParent<engine::ui::RectTransform>(true);
  }
  ApplyVisibility();
}

void DynamicScreenStick::OnEnable() {
  OnScreenControl::OnEnable();
  // Leaving the game (pause, focus) must not leave the monster walking.
  subscriptions_.pause =
      engine::ui::UISystem::For(GetWorld()).OnApplicationPause([this](bool) { Interrupt(); });
  subscriptions_.focus = engine::scene::Application::OnFocusChanged([this](bool) { Interrupt(); });
}

void DynamicScreenStick::OnDisable() {
  subscriptions_.pause.Reset();
  subscriptions_.focus.Reset();
  OnScreenControl::OnDisable();
}

void DynamicScreenStick::SetActive(bool active) {
  SetEnabled(active);
  SetVisible(active);
  if (active) {
    // With `hideInactive` this hides the images again until a finger is held.
    ApplyVisibility();
  } else if (HasTouch()) {
    OnPointerUp();
  }
}

void DynamicScreenStick::Interrupt() {
  if (HasTouch()) OnPointerUp();
}

void DynamicScreenStick::Update() {
  ScanTouches();
  Step(GetWorld().GetTime().DeltaTime());
}

void DynamicScreenStick::ScanTouches() {
  const engine::input::InputSystem& in = Input();
  for (int i = 0; i < in.TouchCount(); ++i) {
    const engine::input::Touch touch = in.Touches()[i];
    if (currentFingerId != -1 && touch.fingerId != currentFingerId) continue;
    switch (touch.phase) {
      case engine::input::TouchPhase::Began:
        OnPointerDown(touch.position, touch.fingerId);
        break;
      case engine::input::TouchPhase::Moved:
      case engine::input::TouchPhase::Stationary:
        OnDrag(touch.position, touch.fingerId);
        break;
      case engine::input::TouchPhase::Ended:
      case engine::input::TouchPhase::Canceled:
        OnPointerUp();
        break;
    }
    if (currentFingerId != -1) break;
  }
}

// Whether UI under the pointer blocks the press. It does not when `ignoreUI` is set or when the
// selected object carries the IgnoreRaycastUI tag.
bool DynamicScreenStick::IsInputIgnored(int pointerId) const {
  const auto* events = engine::ui::EventSystem::Current(GetWorld());
  if (events == nullptr) return false;
  if (!events->IsPointerOverGameObject() && !events->IsPointerOverGameObject(pointerId)) {
    return false;
  }
  const engine::scene::GameObject* selected = events->CurrentSelectedGameObject();
  if (selected != nullptr && selected->CompareTag("IgnoreRaycastUI")) return false;
  return !ignoreUI;
}

bool DynamicScreenStick::ToLocal(glm::vec2 screenPos, glm::vec2& local) const {
  return parentTransform && engine::ui::rect_utility::ScreenPointToLocalPointInRectangle(
                                *parentTransform, screenPos, nullptr, local);
}

void DynamicScreenStick::OnPointerDown(glm::vec2 screenPos, int id) {
  // Stored even for a refused press, because OnDrag later tests where the touch began.
  pointerDownEventPosition = screenPos;
  if (IsInputIgnored(id) || !workArea ||
      !engine::ui::rect_utility::RectangleContainsScreenPoint(*workArea, screenPos, nullptr)) {
    return;
  }
  updateValues = true;
  if (currentFingerId != -1) return;
  currentFingerId = id;
  showTime = Now() + showDelay;
  ToLocal(screenPos, pointerDownPos);
  position = lastPoint = pointerDownPos;
  ApplyVisibility();
}

void DynamicScreenStick::OnDrag(glm::vec2 screenPos, int id) {
  if (currentFingerId == -1) {
    // A finger that went down inside the work area without being taken can still take the stick by
    // dragging; the origin is then where it is now, not where it went down.
    if (useDragActivation && workArea &&
        engine::ui::rect_utility::RectangleContainsScreenPoint(*workArea, pointerDownEventPosition,
                                                               nullptr)) {
      OnPointerDown(screenPos, id);
    }
    return;
  }
  // If there is no parent rectangle ToLocal leaves this value, and the movement is zero.
  glm::vec2 local = lastPoint;
  ToLocal(screenPos, local);
  screenDelta = local - lastPoint;
  lastPoint = local;
  if (LengthSqr(screenDelta) < kRestDragSqr) {
    // Only set once the finger has rested until the timer ran out; a real movement restarts the
    // timer.
    if (elasticityTimer <= 0.0f) applyElasticity = true;
  } else {
    elasticityTimer = ElasticityCheckTime;
  }
  ApplyVisibility();
}

void DynamicScreenStick::OnPointerUp() {
  updateValues = false;
  currentFingerId = -1;
  AnchorKnob(startPos);
  AnchorBase(startPos);
  // Step does nothing once `updateValues` is false, so the zero has to be sent here.
  SendValueToControl(glm::vec2(0.0f));
  ApplyVisibility();
}

void DynamicScreenStick::Step(float dt) {
  if (!updateValues) return;
  const glm::vec2 d0 = pointerDownPos;
  const glm::vec2 next = position + screenDelta;
  // Copied because `screenDelta` is cleared below before the value is sent.
  const glm::vec2 delta = screenDelta;
  glm::vec2 offset;
  const glm::vec2 fromLast = lastPoint - d0;
  const glm::vec2 fromNext = next - d0;
  // A locked stick whose point lags behind the finger must not swing past the touch-down point
  // while the finger has not.
  if (mode == Mode::Locked && LengthSqr(fromLast) > LengthSqr(fromNext) &&
      glm::dot(fromLast, fromNext) <= 0.0f) {
    // Example along one axis, origin 0: elasticity has pulled the point from 10 back to 3, and the
    // finger returns from 10 to 5. The next point would be 3 - 5 = -2 while the finger is at 5, so
    // the point stays at 3.
    offset = position - d0;
    AnchorKnob(startPos + onScreenOffset + offset);
  } else {
    position = next;
    screenDelta = glm::vec2(0.0f);
    offset = position - d0;
    const float r = glm::length(offset);
    const glm::vec2 dir = r > kDirectionEpsilon ? offset / r : glm::vec2(0.0f);
    const bool clamp = r > movementRange;
    switch (mode) {
      case Mode::Locked:
        AnchorKnob(startPos + onScreenOffset + offset);
        break;
      case Mode::UnlockedFixed:
        // The origin is dragged along: at range 50 with origin 0 and point 80 the offset becomes
        // 50 and the origin 30, so turning back takes effect at once.
        if (clamp) {
          offset = dir * movementRange;
          pointerDownPos = position - offset;
        }
        AnchorKnob(startPos + onScreenOffset + offset);
        break;
      case Mode::UnlockedDynamic:
        if (clamp) {
          offset = dir * movementRange;
          pointerDownPos = position - offset;
        }
        AnchorKnob(onScreenOffset + position);
        AnchorBase(onScreenOffset + pointerDownPos);
        break;
      case Mode::UnlockedDynamicStartPos:
        // The origin stays put and `position` is not clamped: at range 50 a finger coming back
        // from 80 to 60 leaves the knob at the edge.
        if (clamp) offset = dir * movementRange;
        AnchorKnob(onScreenOffset + pointerDownPos + offset);
        AnchorBase(onScreenOffset + pointerDownPos);
        break;
    }
  }
  SendValueToControl(ValueToSend(offset, delta));
  if (elasticity > 0.0f && applyElasticity) {
    glm::vec2 pull = offset * elasticity * dt;
    // Caps the pull at the whole offset: elasticity 5 with a frame of 0.3 s gives 1.5 times the
    // offset and would throw the point past the origin.
    if (LengthSqr(pull) > LengthSqr(offset)) pull = offset;
    position -= pull;
  }
  applyElasticity = false;
  elasticityTimer -= dt;
}

glm::vec2 DynamicScreenStick::ValueToSend(glm::vec2 offset, glm::vec2 delta) const {
  switch (sendValueType) {
    case SendValueType::StickRaw:
      return offset;
    case SendValueType::ScreenDelta:
      return delta;
    case SendValueType::PointerPosition:
      return lastPoint;
    case SendValueType::StickNormalized:
    default:
      // An offset of 25 at range 50 gives 0.5; `movementRange` must not be 0.
      return offset / movementRange;
  }
}

void DynamicScreenStick::ApplyVisibility() {
  if (!hideInactive) return;
  // The show delay passes without an event of its own: OnDrag calls this for each frame the finger
  // is held, so the images appear on the first call at or after `showTime`.
  SetVisible(currentFingerId >= 0 && Now() >= showTime);
}

void DynamicScreenStick::SetVisible(bool visible) {
  if (img) img->SetEnabled(visible);
  if (background && backgroundImage) backgroundImage->SetEnabled(visible);
}

void DynamicScreenStick::AnchorKnob(glm::vec2 at) {
  if (rectTransform) rectTransform->SetAnchoredPosition(at);
}

void DynamicScreenStick::AnchorBase(glm::vec2 at) {
  if (background) background->SetAnchoredPosition(at);
}

float DynamicScreenStick::Now() const {
  return static_cast<float>(GetWorld().GetTime().TimeSinceStart());
}

}  // namespace tarnwell::input
