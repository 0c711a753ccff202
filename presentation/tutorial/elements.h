#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_event.h"
#include "presentation/tutorial/scene_element.h"

namespace engine::physics {
class Collider;
}
namespace engine::ui {
class Selectable;
}
namespace tarnwell::core::ui::elements {
class AnimatedButton;
}

namespace tarnwell::tutorial {

class ElementHighlighter;

// Highlighting through an ElementHighlighter on the element's own object.
class HighlightableElement : public SceneElement, public IHighlightable {
 public:
  void SetHighlighted(bool isEnabled, const HighlightSettings& settings) override;
  bool IsHighlighted() const override { return _isHighlighted; }
  const engine::scene::Ref<ElementHighlighter>& Highlighter() const { return _elementHighlighter; }

 protected:
  bool _isHighlighted = false;
  engine::scene::Ref<ElementHighlighter> _elementHighlighter;
};

// The lock counter: locked while above 0; the controlled parts work exactly while at 0 or below.
class LockCounter {
 public:
  bool Apply(bool newLockedState) {
    _lockCounter += newLockedState ? 1 : -1;
    _locked = _lockCounter > 0;
    return _lockCounter <= 0;
  }
  bool Locked() const { return _locked; }
  int Count() const { return _lockCounter; }

 private:
  bool _locked = false;
  std::int32_t _lockCounter = 0;
};

// A UI button (any selectable: plain or pressed-down button) the tutorial can lock, click and
// highlight.
class ButtonElement : public HighlightableElement, public ILockable, public IClickable {
 public:
  void SetVisible(bool isEnabled) override;
  bool IsVisible() const override { return _isVisible; }
  void SetLocked(bool newLockedState) override;
  bool IsLocked() const override { return _lock.Locked(); }
  int LockCount() const { return _lock.Count(); }
  int SubscribeClick(std::function<void()> listener) override {
    return OnClick.AddListener(std::move(listener));
  }
  void UnsubscribeClick(int id) override { OnClick.RemoveListener(id); }
  void Click() override;

  engine::ui::UIEvent<> OnClick;

  static void DeclareFields(engine::serial::Fields<ButtonElement>& fields);

 protected:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  engine::scene::Ref<engine::ui::Selectable> _button;
  LockCounter _lock;
  bool _isVisible = true;
  int listener_ = 0;
};

// The same over an animated button, whose click runs its own pointer-click step.
class AnimatedButtonElement final : public HighlightableElement,
                                    public ILockable,
                                    public IClickable {
 public:
  void SetVisible(bool isEnabled) override;
  bool IsVisible() const override { return _isVisible; }
  void SetLocked(bool newLockedState) override;
  bool IsLocked() const override { return _lock.Locked(); }
  int SubscribeClick(std::function<void()> listener) override {
    return OnClick.AddListener(std::move(listener));
  }
  void UnsubscribeClick(int id) override { OnClick.RemoveListener(id); }
  void Click() override;

  engine::ui::UIEvent<> OnClick;

  static void DeclareFields(engine::serial::Fields<AnimatedButtonElement>& fields);

 protected:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  engine::scene::Ref<core::ui::elements::AnimatedButton> _button;
  LockCounter _lock;
  bool _isVisible = true;
  int listener_ = 0;
};

// A world object whose collider the tutorial can switch off.
class ColliderElement final : public SceneElement, public ILockable {
 public:
  void SetLocked(bool newLockedState) override;
  bool IsLocked() const override { return _lock.Locked(); }
  static void DeclareFields(engine::serial::Fields<ColliderElement>& fields);

 protected:
  void OnStarted() override;

 private:
  engine::scene::Ref<engine::physics::Collider> _collider;
  LockCounter _lock;
};

// Shows and hides the objects it lists and locks the behaviours it lists; its own object is left
// alone.
class GenericElement final : public HighlightableElement, public ILockable {
 public:
  std::vector<engine::scene::Ref<engine::scene::GameObject>> RenderableComponents;
  std::vector<engine::scene::Ref<engine::scene::Behaviour>> LockableComponents;

  void SetVisible(bool isEnabled) override;
  bool IsVisible() const override { return _isVisible; }
  void SetLocked(bool newLockedState) override;
  bool IsLocked() const override { return _lock.Locked(); }
  void SetHighlighted(bool isEnabled, const HighlightSettings& settings) override;
  int LockCount() const { return _lock.Count(); }

  static void DeclareFields(engine::serial::Fields<GenericElement>& fields);

 private:
  bool _isVisible = true;
  LockCounter _lock;
};

// A panel: shows and hides its children and its own object, and switches listed behaviours.
class PanelElement : public HighlightableElement {
 public:
  bool ControlChildren = true;
  std::vector<engine::scene::Ref<engine::scene::Behaviour>> ComponentsToDisable;

  void SetVisible(bool isEnabled) override;
  bool IsVisible() const override { return _isVisible; }

  static void DeclareFields(engine::serial::Fields<PanelElement>& fields);

 private:
  bool _isVisible = true;
};

// A panel whose id is `Format` with the name of its id provider (its own object when empty) as
// {0}, fixed when it starts.
class DynamicPanelElement final : public PanelElement {
 public:
  std::string Format = "{0}";
  engine::scene::Ref<engine::scene::GameObject> IdProvder;

  static void DeclareFields(engine::serial::Fields<DynamicPanelElement>& fields);

 protected:
  void OnStarted() override;
};

class WindowElement final : public SceneElement {};

}  // namespace tarnwell::tutorial
