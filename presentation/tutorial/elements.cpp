/*
 * Gives each kind of screen object its own way to be locked, clicked, shown or highlighted by a
 * tutorial. OnStarted looks up the component the element controls and, for buttons, forwards its
 * click event to the element's OnClick; OnDestroyed removes that listener. Lock requests go
 * through a LockCounter, and its result is written to the component's enabled state. Visibility is
 * a stored flag, so repeated requests for the same state do nothing. A missing component is logged
 * once at start, and the later calls then skip it.
 */
#include "presentation/tutorial/elements.h"

#include "engine/physics/collider.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "presentation/tutorial/element_highlighter.h"
#include "presentation/ui/elements/animated_button.h"
#include "presentation/ui/ui_buttons.h"

namespace tarnwell::tutorial {
namespace {

using engine::scene::Ref;

// The element is still registered after this report, so it can be found by id; its lock and click
// calls just have nothing to act on.
void ReportMissing(const SceneElement& element, const char* what) {
  engine::scene::LogError("Tutorial element '" + element.Id() + "' on object '" +
                          element.GetGameObject().Name() + "' has no " + what +
                          "; it cannot lock or click");
}

engine::ui::PointerEventData LeftClick() {
  engine::ui::PointerEventData e;
  e.button = engine::ui::PointerButton::Left;
  e.clickCount = 1;
  return e;
}

}  // namespace

// Compares with the stored flag first, so new settings passed while already highlighted are
// ignored; switch the highlight off and on again to apply them.
void HighlightableElement::SetHighlighted(bool isEnabled, const HighlightSettings& settings) {
  if (isEnabled == _isHighlighted) return;
  _isHighlighted = isEnabled;
  if (isEnabled) {
    _elementHighlighter = GetGameObject().AddComponent<ElementHighlighter>();
    _elementHighlighter->Alignment = settings.ArrowAlignment;
    _elementHighlighter->FadeBackground = settings.FadeBackground;
    _elementHighlighter->ShowArrow = settings.ShowArrow;
    _elementHighlighter->ShowEffect = settings.ShowEffect;
  } else {
    if (_elementHighlighter) _elementHighlighter->Dispose();
    // Cleared so that no reference to the disposed highlighter remains; the next highlight adds a
    // fresh component.
    _elementHighlighter = {};
  }
}

// ---- buttons ----

void ButtonElement::DeclareFields(engine::serial::Fields<ButtonElement>& f) {
  f.Inherit<SceneElement>();
}

// The two button kinds raise different events, and both are forwarded to OnClick, so subscribers
// need not know the kind. Another sort of selectable can still be locked, but listener_ stays 0
// and no click is forwarded.
void ButtonElement::OnStarted() {
  _button = GetComponent<engine::ui::Selectable>();
  if (!_button) {
    ReportMissing(*this, "button");
    return;
  }
  if (auto* plain = dynamic_cast<engine::ui::Button*>(_button.Get())) {
    listener_ = plain->onClick.AddListener([this] { OnClick.Invoke(); });
  } else if (auto* down = dynamic_cast<ui_system::UIButtonPointerDownClick*>(_button.Get())) {
    listener_ = down->ButtonClicked.AddListener([this] { OnClick.Invoke(); });
  }
}

void ButtonElement::OnDestroyed() {
  // A listener_ of 0 means nothing was subscribed, so there is nothing to remove.
  if (!_button || listener_ == 0) return;
  if (auto* plain = dynamic_cast<engine::ui::Button*>(_button.Get())) {
    plain->onClick.RemoveListener(listener_);
  } else if (auto* down = dynamic_cast<ui_system::UIButtonPointerDownClick*>(_button.Get())) {
    down->ButtonClicked.RemoveListener(listener_);
  }
}

// Sends the pointer events to the real button and does not invoke OnClick itself; subscribers hear
// of the click through the listener added in OnStarted. A disabled or non-interactable button
// ignores the call.
void ButtonElement::Click() {
  if (!_button || !_button->IsActiveAndEnabled() || !_button->IsInteractable()) return;
  auto e = LeftClick();
  if (auto* plain = dynamic_cast<engine::ui::Button*>(_button.Get())) {
    plain->OnPointerClick(e);
  } else if (auto* down = dynamic_cast<ui_system::UIButtonPointerDownClick*>(_button.Get())) {
    // This kind works on the press, so it gets a full press and release pair; a press alone would
    // leave it without its matching release.
    down->OnPointerDown(e);
    down->OnPointerUp(e);
  }
}

// The flag is recorded even once the element is destroyed, but the object is then no longer
// touched.
void ButtonElement::SetVisible(bool isEnabled) {
  if (isEnabled == _isVisible) return;
  _isVisible = isEnabled;
  if (!IsDestroyed()) GetGameObject().SetActive(isEnabled);
}

// Locks nest. Two locks and one unlock leave the count at 1, so the button stays disabled; the
// second unlock brings it to 0 and enables it. Each lock therefore needs its own unlock.
void ButtonElement::SetLocked(bool newLockedState) {
  const bool works = _lock.Apply(newLockedState);
  if (_button) _button->SetEnabled(works);
}

void AnimatedButtonElement::DeclareFields(engine::serial::Fields<AnimatedButtonElement>& f) {
  f.Inherit<SceneElement>();
}

void AnimatedButtonElement::OnStarted() {
  _button = GetComponent<core::ui::elements::AnimatedButton>();
  if (!_button) {
    ReportMissing(*this, "animated button");
    return;
  }
  listener_ = _button->onClick.AddListener([this] { OnClick.Invoke(); });
}

void AnimatedButtonElement::OnDestroyed() {
  if (_button && listener_ != 0) _button->onClick.RemoveListener(listener_);
}

void AnimatedButtonElement::Click() {
  if (!_button) return;
  auto e = LeftClick();
  _button->OnPointerClick(e);
}

void AnimatedButtonElement::SetVisible(bool isEnabled) {
  if (isEnabled == _isVisible) return;
  _isVisible = isEnabled;
  if (!IsDestroyed()) GetGameObject().SetActive(isEnabled);
}

// The count changes even when no button was found, so IsLocked still answers by the calls made.
void AnimatedButtonElement::SetLocked(bool newLockedState) {
  const bool works = _lock.Apply(newLockedState);
  if (_button) _button->SetEnabled(works);
}

// ---- collider ----

void ColliderElement::DeclareFields(engine::serial::Fields<ColliderElement>& f) {
  f.Inherit<SceneElement>();
}

void ColliderElement::OnStarted() {
  _collider = GetComponent<engine::physics::Collider>();
  if (!_collider) ReportMissing(*this, "collider");
}

void ColliderElement::SetLocked(bool newLockedState) {
  const bool works = _lock.Apply(newLockedState);
  if (_collider) _collider->SetEnabled(works);
}

// ---- generic ----

void GenericElement::DeclareFields(engine::serial::Fields<GenericElement>& f) {
  f.Inherit<SceneElement>()
      .Add("RenderableComponents", &GenericElement::RenderableComponents)
      .Add("LockableComponents", &GenericElement::LockableComponents);
}

// Once destroyed, the stored flag stays as it was too, unlike in the button elements.
void GenericElement::SetVisible(bool isEnabled) {
  if (IsDestroyed() || isEnabled == _isVisible) return;
  _isVisible = isEnabled;
  for (const auto& object : RenderableComponents) {
    if (object) object->SetActive(isEnabled);
  }
}

void GenericElement::SetLocked(bool newLockedState) {
  const bool works = _lock.Apply(newLockedState);
  for (const auto& behaviour : LockableComponents) {
    // List entries may be empty and are skipped; the others all follow the one shared count.
    if (behaviour) behaviour->SetEnabled(works);
  }
}

// The base method would add a component to the object, so a destroyed element must stop here.
void GenericElement::SetHighlighted(bool isEnabled, const HighlightSettings& settings) {
  if (IsDestroyed()) return;
  HighlightableElement::SetHighlighted(isEnabled, settings);
}

// ---- panels ----

void PanelElement::DeclareFields(engine::serial::Fields<PanelElement>& f) {
  f.Inherit<SceneElement>()
      .Add("ControlChildren", &PanelElement::ControlChildren)
      .Add("ComponentsToDisable", &PanelElement::ComponentsToDisable);
}

// Listed behaviours are switched first, then the direct children if ControlChildren is set, and
// the panel's own object last.
void PanelElement::SetVisible(bool isEnabled) {
  if (isEnabled == _isVisible) return;
  _isVisible = isEnabled;
  if (IsDestroyed()) return;
  for (const auto& behaviour : ComponentsToDisable) {
    if (behaviour) behaviour->SetEnabled(isEnabled);
  }
  if (ControlChildren) {
    for (auto* child : GetTransform().Children()) child->GetGameObject().SetActive(isEnabled);
  }
  GetGameObject().SetActive(isEnabled);
}

void DynamicPanelElement::DeclareFields(engine::serial::Fields<DynamicPanelElement>& f) {
  f.Inherit<PanelElement>()
      .Add("Format", &DynamicPanelElement::Format)
      .Add("IdProvder", &DynamicPanelElement::IdProvder);
}

// Runs before the element is registered, so the registry gets the final id. It replaces whatever
// id Awake left.
void DynamicPanelElement::OnStarted() {
  if (!IdProvder) IdProvder = Ref<engine::scene::GameObject>(&GetGameObject());
  std::string id = Format;
  const std::string name = IdProvder->Name();
  // With Format "Panel_{0}" and the name "Shop" the id becomes "Panel_Shop". The search resumes
  // after the inserted name, so a name that itself contains "{0}" is not expanded again and the
  // loop ends.
  for (auto at = id.find("{0}"); at != std::string::npos; at = id.find("{0}", at + name.size()))
    id.replace(at, 3, name);
  _id = id;
}

}  // namespace tarnwell::tutorial
