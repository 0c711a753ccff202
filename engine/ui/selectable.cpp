/*
 * Implements the interactive widgets: a base that tints a graphic by state, and a button, toggle
 * and slider built on it. Pointer events set the pressed and hovered flags, and Refresh turns
 * these and the interactable state into one colour. Toggle and Slider route their setters through
 * an Apply method that stores the value, updates the visuals and then notifies listeners if the
 * value really changed. Enabled selectables are registered with the world's UI system, which is
 * where AllSelectables reads them.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/color_json.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

// Keys that are absent leave the colour already in the block, so a partial object overrides only
// what it names. An unknown key throws, so a misspelt name can't pass unnoticed.
void from_json(const nlohmann::json& j, ColorBlock& b) {
  if (!j.is_object()) throw std::runtime_error("colors must be an object");
  for (const auto& [key, value] : j.items()) {
    if (key == "normalColor")
      b.normalColor = value.get<render::Color>();
    else if (key == "highlightedColor")
      b.highlightedColor = value.get<render::Color>();
    else if (key == "pressedColor")
      b.pressedColor = value.get<render::Color>();
    else if (key == "selectedColor")
      b.selectedColor = value.get<render::Color>();
    else if (key == "disabledColor")
      b.disabledColor = value.get<render::Color>();
    else
      throw std::runtime_error("unknown colour '" + key + "'");
  }
}

// ---- Selectable -----------------------------------------------------------------------------

void Selectable::DeclareFields(serial::Fields<Selectable>& f) {
  f.Add("interactable", &Selectable::interactable_)
      .Add("targetGraphic", &Selectable::targetGraphic_)
      .Add("colors", &Selectable::colors_);
}

const std::vector<Selectable*>& Selectable::AllSelectables(scene::World& world) {
  return UISystem::For(world).Selectables();
}

void Selectable::OnEnable() {
  UISystem::For(GetWorld()).Add(this);
  Refresh();
}

void Selectable::OnDisable() {
  UISystem::For(GetWorld()).Remove(this);
  // Cleared so that the control doesn't come back with a pressed or highlighted tint from before
  // it was disabled.
  pressed_ = hovered_ = false;
  Refresh();
}

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  Refresh();
}

bool Selectable::IsInteractable() const {
  // The control's own flag is not enough: the groups it belongs to must allow interaction too.
  return interactable_ && GroupsAllowInteraction(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
  // An assigned graphic wins; otherwise the one on the same object is used, and with neither there
  // is no tint.
  if (targetGraphic_) return targetGraphic_.Get();
  return GetComponent<Graphic>().Get();
}

void Selectable::Refresh() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  // The order is the priority: a control that is both pressed and hovered shows the pressed
  // colour, and one that can't be used shows the disabled colour whatever the pointer does.
  const render::Color& c = !IsInteractable() ? colors_.disabledColor
                           : pressed_        ? colors_.pressedColor
                           : hovered_        ? colors_.highlightedColor
                                             : colors_.normalColor;
  g->CrossFadeColor(c);
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  pressed_ = true;
  Refresh();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Interactability isn't tested here, so a control switched off in the middle of a press still
  // drops its pressed state.
  if (e.button != PointerButton::Left) return;
  pressed_ = false;
  Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Recorded even while the control can't be used, so that it shows the highlight at once if
  // SetInteractable turns it on under the pointer.
  hovered_ = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  Refresh();
}

// ---- Button ---------------------------------------------------------------------------------

void Button::DeclareFields(serial::Fields<Button>& f) {
  f.Inherit<Selectable>().Add("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

bool Button::InvokeMethod(std::string_view method, const std::string&) {
  // The result says whether the name was recognised, not whether the click happened: "Press" on a
  // disabled button returns true without invoking onClick.
  if (method != "Press") return false;
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
  return true;
}

// ---- Toggle ---------------------------------------------------------------------------------

void Toggle::DeclareFields(serial::Fields<Toggle>& f) {
  f.Inherit<Selectable>()
      .Add("isOn", &Toggle::isOn_)
      .Add("graphic", &Toggle::graphic_)
      .Add("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool on) {
  Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  // The mark is hidden by fading it to a clear colour, not by disabling it. This runs even when
  // the value is unchanged, which brings the graphic into line with the state.
  if (Graphic* g = graphic_.Get())
    g->CrossFadeColor(on ? render::Color::White() : render::Color::Clear());
  // Comes last, so listeners that read the toggle see the new state.
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  // Goes through the notifying setter, so a click reaches the listeners.
  SetIsOn(!isOn_);
}

// ---- Slider ---------------------------------------------------------------------------------

void Slider::DeclareFields(serial::Fields<Slider>& f) {
  f.Inherit<Selectable>()
      .Add("minValue", &Slider::minValue_)
      .Add("maxValue", &Slider::maxValue_)
      .Add("wholeNumbers", &Slider::wholeNumbers_)
      .Add("value", &Slider::value_)
      .Add("fillRect", &Slider::fillRect_)
      .Add("handleRect", &Slider::handleRect_)
      .Add("onValueChanged", &Slider::onValueChanged);
}

void Slider::Start() {
  // Declared fields are bound straight to the members and don't pass through Apply, so the
  // rectangles need placing once here.
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero. A reversed one works: min 10, max 0 and value 2 give -8 /
  // -10 = 0.8.
  if (maxValue_ == minValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
  Apply(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Apply(v, false);
}

void Slider::Apply(float v, bool notify) {
  // std::clamp needs its bounds in order, and minValue_ may be the larger one.
  v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = std::round(v);
  // Compared after clamping and rounding, so with whole numbers a drag from 3 to 3.2 notifies
  // nobody.
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

// Moves anchors only, so the parts follow their parent's size without further work. At 0.25 the
// fill's anchors span the left quarter of its parent and the handle's both sit at 0.25 across;
// size deltas are left as they are.
void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    fill->SetAnchorMin({0.0f, 0.0f});
    fill->SetAnchorMax({n, 1.0f});
  }
  if (RectTransform* handle = handleRect_.Get()) {
    handle->SetAnchorMin({n, 0.0f});
    handle->SetAnchorMax({n, 1.0f});
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  const RectTransform& rt = GetRectTransform();
  Canvas* canvas = GetComponentInParent<Canvas>().Get();
  glm::vec2 local;
  if (!rect_utility::ScreenPointToLocalPointInRectangle(
          rt, e.position, canvas ? canvas->RootCanvas().EventCamera() : nullptr, local)) {
    // The pointer doesn't meet the slider's plane, so the value stays as it was.
    return;
  }
  const Rect r = rt.GetRect();
  // The rectangle's left edge is subtracted because local x is measured from the pivot: an edge at
  // -100, width 200 and pointer at 50 give 0.75, which is 7.5 on a 0..10 range. Past either end
  // the value stops at that end, and a rectangle without width gives minValue_.
  const float t = r.width > 0.0f ? std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // This override replaces the base handler, so the pressed state and its tint have to be set by
  // calling it.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e);
}

}  // namespace engine::ui
