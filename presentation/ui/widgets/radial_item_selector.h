#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"
#include "presentation/ui/ui_references.h"

namespace engine::anim {
class Animator;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class RectTransform;
struct PointerEventData;
}  // namespace engine::ui

namespace tarnwell::core::ui::elements::radial_item_selector {

class IRadialView;
class RadialDragHandler;
class RadialItemData;

// A wheel for picking one item of a cyclic list: a ring of slots on a rotator, turned by vertical
// drags or stepped by taps below or above its centre. The slots are refilled round the selected
// item whenever the selection moves, so the list may be longer or shorter than the ring.
class RadialItemSelector final : public engine::scene::Behaviour {
 public:
  using Items = std::vector<std::shared_ptr<RadialItemData>>;
  using ItemEvent = engine::ui::UIEvent<std::shared_ptr<RadialItemData>, int>;

  static int Open();
  static int Close();

  ItemEvent Selected;
  ItemEvent PreviewChanged;
  engine::ui::UIEvent<> DragStarted;
  engine::ui::UIEvent<> DragFinished;

  // Sets the items and the selected one and refills the wheel; raises nothing.
  void SetItemsData(Items items, int itemIndex);

  int GetIndexFromAngle(float angle) const;
  // The slot at the central position when the wheel stands at `angle`.
  int GetCentralIndex(float angle) const;
  float GetNearestAngle(float angle) const;
  static bool IsCycleNext(int prev, int next, int cycleLength);
  static bool IsCyclePrev(int prev, int next, int cycleLength);

  int SelectedItemIndex() const { return selectedItemIndex; }
  int CentralItemViewIndex() const { return centralItemViewIndex; }
  float TargetAngle() const { return targetAngle; }
  const std::vector<engine::scene::Ref<IRadialView>>& Slots() const { return radialItemSlots; }
  const engine::scene::Ref<IRadialView>& CurrentView() const { return currentView; }

  static void DeclareFields(engine::serial::Fields<RadialItemSelector>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void SetTargetAngle(float angle);
  void UpdateSlots(int selected);
  // The selection follows the central slot's move from `from` to `to` by one step either way.
  void MoveSelection(int from, int to);
  void RaiseSelected();
  bool HasItems() const { return !itemsData.empty(); }
  void SetTrigger(int hash);
  void ResetTrigger(int hash);
  void UnqueueOpen() { isOpenAnimationQueued = false; }

  void OnDragged(engine::ui::PointerEventData& e);
  void OnPointerDown(engine::ui::PointerEventData& e);
  void OnBeginDrag(engine::ui::PointerEventData& e);
  void OnEndDrag(engine::ui::PointerEventData& e);
  void OnPointerUp(engine::ui::PointerEventData& e);
  void OnClickTop(engine::ui::PointerEventData& e);
  void OnClickBottom(engine::ui::PointerEventData& e);

  engine::scene::Ref<engine::scene::GameObject> currentItem;
  engine::scene::Ref<engine::anim::Animator> animator;
  engine::scene::Ref<RadialDragHandler> radialDragHandler;
  engine::scene::Ref<engine::ui::RectTransform> rotatorTransform;
  float rotationInertia = 10.0f;
  float rotationSensitivity = 1.0f;
  bool selectOnEnd = false;
  float openAnimationDelaySec = 0.1f;
  int numberOfAngleSteps = 8;

  std::vector<engine::scene::Ref<IRadialView>> radialItemSlots;
  engine::scene::Ref<IRadialView> currentView;
  int selectedItemIndex = 0;
  int centralItemViewIndex = 0;
  float targetAngle = 0.0f;
  float angleStep = 45.0f;
  float halfAngleStep = 22.5f;
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isOpenAnimationQueued = false;
  float animationDelayTimer = 0.0f;
  Items itemsData;
  // A step count the wheel cannot divide by: it ignores input.
  bool stepsValid_ = true;
  std::vector<int> listeners_;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::core::ui::elements::radial_item_selector
