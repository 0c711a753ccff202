#pragma once

#include <vector>

#include "engine/render/color.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Graphic;
class RectTransform;

// Colours of a selectable's states, multiplied into its target graphic.
struct ColorBlock {
  render::Color normalColor = render::Color::White();
  render::Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  render::Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  render::Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  render::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};
void from_json(const nlohmann::json& j, ColorBlock& b);

// A control the pointer can press: interactable (also through the groups above it), tinting
// its target graphic by state. Enabled selectables are listed per world.
class Selectable : public UIBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool IsInteractable() const;
  Graphic* TargetGraphic() const;
  bool IsPressed() const { return pressed_; }

  // The enabled selectables of the world.
  static const std::vector<Selectable*>& AllSelectables(scene::World& world);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  static void DeclareFields(serial::Fields<Selectable>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

 private:
  bool interactable_ = true;
  scene::Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool pressed_ = false;
  bool hovered_ = false;
};

// A selectable that fires onClick when clicked.
class Button : public Selectable, public PointerClickHandler, public MethodTarget {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  bool InvokeMethod(std::string_view method, const std::string& argument) override;
  static void DeclareFields(serial::Fields<Button>& fields);
};

// An on/off switch with a checkmark graphic.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;
  static void DeclareFields(serial::Fields<Toggle>& fields);

 private:
  void Apply(bool on, bool notify);
  bool isOn_ = true;
  scene::Ref<Graphic> graphic_;
};

// A value between two ends shown by a fill rectangle, set by dragging along it.
class Slider : public Selectable, public DragHandler {
 public:
  UIEvent<float> onValueChanged;
  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  static void DeclareFields(serial::Fields<Slider>& fields);

 protected:
  void Start() override;

 private:
  void Apply(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  scene::Ref<RectTransform> fillRect_;
  scene::Ref<RectTransform> handleRect_;
};

}  // namespace engine::ui
