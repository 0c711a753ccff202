/*
 * Drives a wheel of item views: drags and taps change a target angle, and a change of the central
 * slot moves the selected item. OnEnable checks the step count, derives the step angles and
 * subscribes to the drag handler; with a bad count the input handlers return at once. Two indices
 * run side by side: centralItemViewIndex counts slots and wraps at numberOfAngleSteps, while
 * selectedItemIndex counts items and wraps at their number. Update turns the visible wheel
 * gradually towards the target.
 */
#include "presentation/ui/widgets/radial_item_selector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/rect_transform.h"
#include "presentation/ui/widgets/radial_drag_handler.h"
#include "presentation/ui/widgets/radial_item_view.h"

namespace tarnwell::core::ui::elements::radial_item_selector {

namespace {

// A modulo that stays in [0, n) for negative dividends too.
int Wrap(int value, int n) {
  // With n = 8, -1 gives (-1 + 8) % 8 = 7, and 8 gives 0. n must be above 0.
  return ((value % n) + n) % n;
}

glm::quat AboutScreenZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

int RadialItemSelector::Open() {
  static const int hash = engine::anim::StringToHash("Open");
  return hash;
}
int RadialItemSelector::Close() {
  static const int hash = engine::anim::StringToHash("Close");
  return hash;
}

void RadialItemSelector::DeclareFields(engine::serial::Fields<RadialItemSelector>& f) {
  f.Add("Selected", &RadialItemSelector::Selected)
      .Add("PreviewChanged", &RadialItemSelector::PreviewChanged)
      .Add("DragStarted", &RadialItemSelector::DragStarted)
      .Add("DragFinished", &RadialItemSelector::DragFinished)
      .Add("currentItem", &RadialItemSelector::currentItem)
      .Add("animator", &RadialItemSelector::animator)
      .Add("radialDragHandler", &RadialItemSelector::radialDragHandler)
      .Add("rotatorTransform", &RadialItemSelector::rotatorTransform)
      .Add("rotationInertia", &RadialItemSelector::rotationInertia)
      .Add("rotationSensitivity", &RadialItemSelector::rotationSensitivity)
      .Add("selectOnEnd", &RadialItemSelector::selectOnEnd)
      .Add("openAnimationDelaySec", &RadialItemSelector::openAnimationDelaySec)
      .Add("numberOfAngleSteps", &RadialItemSelector::numberOfAngleSteps);
}

void RadialItemSelector::Awake() {
  radialItemSlots.clear();
  if (rotatorTransform) {
    // The order in which the views are found gives the slot numbers used by UpdateSlots.
    radialItemSlots = rotatorTransform->GetGameObject().GetComponentsInChildren<IRadialView>(true);
  }
  if (currentItem) currentView = currentItem->GetComponent<IRadialView>();
}

void RadialItemSelector::OnEnable() {
  // A trigger left over from before must not start an animation now.
  ResetTrigger(Open());
  ResetTrigger(Close());
  stepsValid_ = numberOfAngleSteps >= 1 && numberOfAngleSteps <= 360;
  if (!stepsValid_) {
    engine::scene::LogError("RadialItemSelector on '" + GetGameObject().Path() +
                            "': numberOfAngleSteps " + std::to_string(numberOfAngleSteps) +
                            " is outside 1..360; the wheel ignores input");
    return;
  }
  // Eight steps give 45 degrees each and a half step of 22.5.
  angleStep = 360.0f / static_cast<float>(numberOfAngleSteps);
  halfAngleStep = angleStep * 0.5f;
  if (static_cast<int>(radialItemSlots.size()) != numberOfAngleSteps) {
    missing_.ReportOnce(*this, "slots",
                        std::to_string(radialItemSlots.size()) + " slot views for " +
                            std::to_string(numberOfAngleSteps) +
                            " angle steps; only the existing slots are filled");
  }
  Subscribe();
  targetRotation = AboutScreenZ(targetAngle);
  if (HasItems()) {
    UpdateSlots(selectedItemIndex);
    if (currentView) currentView->SetDataContext(itemsData[selectedItemIndex]);
  }
}

void RadialItemSelector::OnDisable() {
  SetTrigger(Close());
  Unsubscribe();
}

void RadialItemSelector::Subscribe() {
  // Removing first keeps a repeated call from adding the listeners twice.
  Unsubscribe();
  RadialDragHandler* h = radialDragHandler.Get();
  if (!missing_.Require(h != nullptr, *this, "radialDragHandler")) return;
  using E = engine::ui::PointerEventData;
  // Unsubscribe removes these by position, so the order here and the count it tests for must
  // change together with it.
  listeners_ = {
      h->OnDragEvent.AddListener([this](E& e) { OnDragged(e); }),
      h->OnPointerDownEvent.AddListener([this](E& e) { OnPointerDown(e); }),
      h->OnPointerUpEvent.AddListener([this](E& e) { OnPointerUp(e); }),
      h->OnBeginDragEvent.AddListener([this](E& e) { OnBeginDrag(e); }),
      h->OnEndDragEvent.AddListener([this](E& e) { OnEndDrag(e); }),
      h->OnClickTop.AddListener([this](E& e) { OnClickTop(e); }),
      h->OnClickBottom.AddListener([this](E& e) { OnClickBottom(e); }),
  };
}

void RadialItemSelector::Unsubscribe() {
  RadialDragHandler* h = radialDragHandler.Get();
  if (h && listeners_.size() == 7) {
    h->OnDragEvent.RemoveListener(listeners_[0]);
    h->OnPointerDownEvent.RemoveListener(listeners_[1]);
    h->OnPointerUpEvent.RemoveListener(listeners_[2]);
    h->OnBeginDragEvent.RemoveListener(listeners_[3]);
    h->OnEndDragEvent.RemoveListener(listeners_[4]);
    h->OnClickTop.RemoveListener(listeners_[5]);
    h->OnClickBottom.RemoveListener(listeners_[6]);
  }
  listeners_.clear();
}

void RadialItemSelector::SetTrigger(int hash) {
  if (animator) animator->SetTrigger(hash);
}
void RadialItemSelector::ResetTrigger(int hash) {
  if (animator) animator->ResetTrigger(hash);
}

void RadialItemSelector::SetItemsData(Items items, int itemIndex) {
  itemsData = std::move(items);
  const int count = static_cast<int>(itemsData.size());
  // An empty list has no valid index, so the given one is stored unchecked.
  if (count > 0 && (itemIndex < 0 || itemIndex >= count)) {
    engine::scene::LogError("RadialItemSelector on '" + GetGameObject().Path() + "': item index " +
                            std::to_string(itemIndex) + " outside 0.." + std::to_string(count - 1) +
                            "; selecting 0");
    itemIndex = 0;
  }
  selectedItemIndex = itemIndex;
  // The data is already stored at this point; if the step count is not valid, OnEnable fills the
  // views once it is.
  if (!HasItems() || !stepsValid_) return;
  UpdateSlots(selectedItemIndex);
  if (currentView) currentView->SetDataContext(itemsData[selectedItemIndex]);
}

// Fills the slots outwards from the central one, half forwards and the rest backwards, n in total.
// With 8 slots, 3 items, centre 0 and item 0 selected, slots 0 to 3 get items 0, 1, 2, 0 and slots
// 7 down to 4 get 2, 1, 0, 2. Items repeat when there are fewer than slots, and the break in their
// order lies opposite the centre.
void RadialItemSelector::UpdateSlots(int selected) {
  if (!HasItems() || !stepsValid_) return;
  const int n = numberOfAngleSteps;
  const int m = static_cast<int>(itemsData.size());
  const int c = centralItemViewIndex;
  const auto fill = [&](int slot, int item) {
    const auto s = static_cast<std::size_t>(Wrap(slot, n));
    if (s < radialItemSlots.size() && radialItemSlots[s]) {
      radialItemSlots[s]->SetDataContext(itemsData[static_cast<std::size_t>(Wrap(item, m))]);
    }
  };
  for (int k = 0; k < n / 2; ++k) fill(c + k, selected + k);
  for (int k = 1; k <= n - n / 2; ++k) fill(c - k, selected - k);
}

int RadialItemSelector::GetIndexFromAngle(float angle) const {
  const int step = static_cast<int>(angleStep);
  // The step is cut to whole degrees; 0 would make the division below fail.
  if (step == 0) return 0;
  return std::abs((static_cast<int>(angle) / step) % numberOfAngleSteps);
}

// The slot at the centre for a wheel angle: negative angles count up from 0, positive ones count
// down from the last slot. With 8 steps, -45 becomes -67.5, or -1 whole steps, so slot 1; 45
// becomes 22.5, or 0 whole steps, so slot 8 - 1 - 0 = 7. The half step puts the change between two
// slots rather than on one.
int RadialItemSelector::GetCentralIndex(float angle) const {
  int i = GetIndexFromAngle(angle - halfAngleStep);
  if (angle > halfAngleStep) i = numberOfAngleSteps - 1 - i;
  return i;
}

// Compares the multiple of the step on the zero side of the angle with the next one outwards. For
// a step of 45, 50 lies between 45 and 90 and gives 45, while -70 lies between -45 and -90 and
// gives -90. A tie goes outwards.
float RadialItemSelector::GetNearestAngle(float angle) const {
  const int step = static_cast<int>(angleStep);
  if (step == 0) return angle;
  const auto s = static_cast<float>(step);
  const float q = std::trunc(angle / s);
  const float d = angle >= 0.0f ? 1.0f : -1.0f;
  const float c1 = q * s;
  const float c2 = (q + d) * s;
  const float a = std::fabs(angle);
  return std::fabs(a - std::fabs(c1)) < std::fabs(a - std::fabs(c2)) ? c1 : c2;
}

// True for one slot forwards, including the wrap from the last slot to 0: of 8 slots, 7 to 0
// counts and 2 to 4 does not.
bool RadialItemSelector::IsCycleNext(int prev, int next, int cycleLength) {
  return (next == 0 && prev == cycleLength - 1) || (prev < next && next - prev <= 1);
}

bool RadialItemSelector::IsCyclePrev(int prev, int next, int cycleLength) {
  return (prev == 0 && next == cycleLength - 1) || (next < prev && prev - next < 2);
}

void RadialItemSelector::MoveSelection(int from, int to) {
  if (!HasItems()) return;
  const int m = static_cast<int>(itemsData.size());
  // The slots are compared on the cycle of angle steps, but the item index wraps at the item
  // count: with 3 items and 8 slots, going from slot 7 to 0 with item 2 selected gives item 0. A
  // move of several slots at once matches neither test and keeps the selected item.
  if (IsCycleNext(from, to, numberOfAngleSteps)) {
    selectedItemIndex = Wrap(selectedItemIndex + 1, m);
  } else if (IsCyclePrev(from, to, numberOfAngleSteps)) {
    selectedItemIndex = Wrap(selectedItemIndex - 1, m);
  }
  UpdateSlots(selectedItemIndex);
  if (currentView) currentView->SetDataContext(itemsData[selectedItemIndex]);
}

void RadialItemSelector::RaiseSelected() {
  if (HasItems())
    Selected.Invoke(currentView ? currentView->DataContext() : nullptr, selectedItemIndex);
}

void RadialItemSelector::SetTargetAngle(float angle) {
  targetAngle = angle;
  targetRotation = AboutScreenZ(targetAngle);
}

void RadialItemSelector::OnDragged(engine::ui::PointerEventData& e) {
  if (!stepsValid_) return;
  // A positive delta.y lowers the angle, which raises the central slot number.
  SetTargetAngle(targetAngle - e.delta.y * rotationSensitivity);
  const int central = GetCentralIndex(targetAngle);
  if (central == centralItemViewIndex) return;
  const int from = centralItemViewIndex;
  // Stored before the test for items, so the centre follows the angle on an empty wheel too.
  centralItemViewIndex = central;
  if (!HasItems()) return;
  MoveSelection(from, central);
  // Comes after MoveSelection, because the view and the index passed here are updated there.
  PreviewChanged.Invoke(currentView ? currentView->DataContext() : nullptr, selectedItemIndex);
  if (!selectOnEnd) RaiseSelected();
}

void RadialItemSelector::OnPointerDown(engine::ui::PointerEventData&) {
  if (!stepsValid_) return;
  // Update opens the wheel once the pointer has been held long enough; a drag opens it at once,
  // and a release or tap cancels the wait.
  isOpenAnimationQueued = true;
  animationDelayTimer = 0.0f;
}

void RadialItemSelector::OnBeginDrag(engine::ui::PointerEventData&) {
  if (!stepsValid_) return;
  UnqueueOpen();
  SetTrigger(Open());
  DragStarted.Invoke();
}

void RadialItemSelector::OnEndDrag(engine::ui::PointerEventData&) {
  if (!stepsValid_) return;
  DragFinished.Invoke();
}

void RadialItemSelector::OnPointerUp(engine::ui::PointerEventData&) {
  if (!stepsValid_) return;
  UnqueueOpen();
  SetTargetAngle(GetNearestAngle(targetAngle));
  // The drag handler sets WasDragged before raising this event. A plain tap stops here and is
  // handled by the click listeners.
  if (!radialDragHandler || !radialDragHandler->WasDragged()) return;
  // An Open trigger not yet used up must not reopen the wheel after Close.
  ResetTrigger(Open());
  SetTrigger(Close());
  if (selectOnEnd) RaiseSelected();
}

// A tap turns the wheel by one step too, not only the selection.
void RadialItemSelector::OnClickTop(engine::ui::PointerEventData&) {
  if (!stepsValid_) return;
  // One step down in angle matches one slot up: from 0 to -45 degrees, GetCentralIndex goes from 0
  // to 1.
  SetTargetAngle(targetAngle - angleStep);
  UnqueueOpen();
  const int from = centralItemViewIndex;
  centralItemViewIndex = Wrap(from + 1, numberOfAngleSteps);
  MoveSelection(from, centralItemViewIndex);
  // A tap is a finished choice, so it is reported whatever selectOnEnd says.
  RaiseSelected();
}

void RadialItemSelector::OnClickBottom(engine::ui::PointerEventData&) {
  if (!stepsValid_) return;
  SetTargetAngle(targetAngle + angleStep);
  UnqueueOpen();
  const int from = centralItemViewIndex;
  // Slot 0 steps back to the last slot, matching the added angle: 45 degrees is slot 7 of 8.
  centralItemViewIndex = from - 1 < 0 ? numberOfAngleSteps - 1 : from - 1;
  MoveSelection(from, centralItemViewIndex);
  RaiseSelected();
}

void RadialItemSelector::Update() {
  // Unscaled time keeps the wheel turning and the delay running when game time is slowed or
  // stopped.
  const float dt = GetWorld().GetTime().UnscaledDeltaTime();
  if (rotatorTransform) {
    auto& t = rotatorTransform->GetTransform();
    // The share of the remaining turn made in this frame: 0.02 s at an inertia of 10 gives 0.2, so
    // a larger value turns faster. The limit of 1 stops a long frame from overshooting the target.
    t.SetRotation(glm::slerp(t.Rotation(), targetRotation, std::min(1.0f, dt * rotationInertia)));
  }
  if (!isOpenAnimationQueued) return;
  animationDelayTimer += dt;
  if (animationDelayTimer > openAnimationDelaySec) {
    UnqueueOpen();
    engine::scene::Log("RadialItemSelector opens after " + std::to_string(animationDelayTimer) +
                       " s");
    SetTrigger(Open());
  }
}

}  // namespace tarnwell::core::ui::elements::radial_item_selector
