/*
 * Puts a tutorial highlight on an element and takes it back. Start raises the element's canvas,
 * adds a raycaster, places an arrow and asks for the shared dimmer, recording what it changed.
 * Dispose removes the arrow and the dimmer at once and leaves the sorting to Update in a later
 * frame, or restores it directly if the component is inactive. OnDisable and OnDestroy cover the
 * cases where that Update would not come. The dimmer is one static instance with a use count, so
 * each Use must be matched by one Unuse.
 */
#include "presentation/tutorial/element_highlighter.h"

#include <glm/gtc/quaternion.hpp>

#include "core/utils/extensions/game_object_utils.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tarnwell::tutorial {

using engine::scene::Ref;

int HighlighterFadeScreen::_refCount = 0;
Ref<HighlighterFadeScreen> HighlighterFadeScreen::_instance;

void HighlighterArrow::DeclareFields(engine::serial::Fields<HighlighterArrow>& f) {
  f.Add("_offsetTransform", &HighlighterArrow::_offsetTransform);
}

void HighlighterArrow::Initialize(float radius, float degree, engine::scene::Transform& parent) {
  auto& t = GetTransform();
  // The local pose is reset after parenting, so whatever placement the object had before is
  // dropped.
  t.SetParent(&parent, true);
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalRotation(glm::angleAxis(glm::radians(degree), glm::vec3(0.0f, 0.0f, 1.0f)));
  t.SetLocalScale(glm::vec3(1.0f));
  if (auto rect = GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition({0.0f, 0.0f});
  // The offset lies along the arrow's own up axis, so the rotation above also swings the graphic:
  // at 90 degrees it sits to the left of the centre.
  if (_offsetTransform) _offsetTransform->SetAnchoredPosition({0.0f, radius});
}

void HighlighterEffect::DeclareFields(engine::serial::Fields<HighlighterEffect>& f) {
  f.Add("scaleTransform", &HighlighterEffect::scaleTransform);
}

void HighlighterEffect::Initialize(engine::scene::Transform& parent, float width, float height) {
  auto& t = GetTransform();
  t.SetParent(&parent, true);
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalScale(glm::vec3(1.0f));
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Uniform scale from the mean of both sides: 200 by 100 gives 150.
  if (scaleTransform) scaleTransform->SetLocalScale(glm::vec3((width + height) * 0.5f));
}

void HighlighterFadeScreen::DeclareFields(engine::serial::Fields<HighlighterFadeScreen>& f) {
  f.Add("_image", &HighlighterFadeScreen::_image);
}

void HighlighterFadeScreen::Awake() {
  // Starts transparent and lets rays through, so the first fade begins at zero alpha.
  if (!_image) return;
  auto c = _image->GetColor();
  c.a = 0.0f;
  _image->SetColor(c);
  _image->SetRaycastTarget(false);
}

void HighlighterFadeScreen::Use(engine::scene::World& world) {
  // The instance is hidden rather than destroyed when unused, so later highlights reuse it; it is
  // created again if the reference has become empty.
  if (!_instance) {
    _instance =
        utils::GameObjectUtils::Instantiate<HighlighterFadeScreen>(world, kResource, nullptr);
  }
  // Just the first user starts the fade; further ones raise the count and leave the running tween
  // alone.
  if (_refCount == 0 && _instance) _instance->SetVisible(true);
  ++_refCount;
}

void HighlighterFadeScreen::Unuse() {
  const int before = _refCount;
  // An extra Unuse cannot push the count below zero, which would keep the next Use from showing
  // the screen.
  _refCount = std::max(_refCount - 1, 0);
  // Going from 2 to 1 keeps the dimmer; going from 1 to 0 hides it.
  if (before <= 1 && _instance) _instance->SetVisible(false);
}

void HighlighterFadeScreen::SetVisible(bool isVisible) {
  // Ends the previous fade first, so that two tweens do not write the same alpha.
  _tweener.Kill(false);
  if (!_image) return;
  // The lambdas hold their own reference to the image and test it on each call, because the image
  // may be gone while the tween still runs.
  Ref<engine::ui::Image> image = _image;
  _tweener = engine::tween::Tweens::For(GetWorld())
                 .To([image] { return image ? image->GetColor().a : 0.0f; },
                     [image](float a) {
                       if (!image) return;
                       auto c = image->GetColor();
                       c.a = a;
                       image->SetColor(c);
                     },
                     isVisible ? kAlpha : 0.0f, kDuration)
                 .SetUpdate(true)
                 .SetTarget(Ref<engine::scene::Object>(this));
  // Switches when the fade starts, so clicks already pass through while the screen is fading out.
  _image->SetRaycastTarget(isVisible);
}

// Counts the highlighter itself as well, so a lone one gets order 1001 and one nested inside it
// 1002, which places the inner element above the outer.
int ElementHighlighter::HighlightersUpTheHierarchy() const {
  int count = 0;
  for (auto* t = &GetTransform(); t; t = t->Parent())
    count += static_cast<int>(t->GetGameObject().GetComponents<ElementHighlighter>().size());
  return count;
}

void ElementHighlighter::Start() {
  if (_disposed) return;
  // Set before anything is changed, so Dispose and OnDestroy know there is something to undo even
  // if Start returns early.
  started_ = true;
  ShowEffect = false;
  auto& go = GetGameObject();
  _canvas = go.GetComponent<engine::ui::Canvas>();
  if (_canvas) {
    // Remembered only for a canvas that was already there. Empty settings later tell
    // RestoreSorting that the canvas was added here and has to be destroyed.
    _initialSettings = CanvasSettings{_canvas->OverrideSorting(), _canvas->SortingOrder()};
  } else {
    _canvas = go.AddComponent<engine::ui::Canvas>();
  }
  _graphicRaycaster = go.AddComponent<engine::ui::GraphicRaycaster>();
  _canvas->SetOverrideSorting(true);
  _canvas->SetSortingOrder(CanvasOrder + HighlightersUpTheHierarchy());
  // Combined with OR, so channels that were already on stay on.
  _canvas->SetAdditionalShaderChannels(_canvas->AdditionalShaderChannels() | 1 | 2 | 4);
  if (ShowArrow) {
    const auto rect = go.GetComponent<engine::ui::RectTransform>();
    const auto r = rect ? rect->GetRect() : engine::ui::Rect{};
    const bool sideways = Alignment == ArrowAlignment::Left || Alignment == ArrowAlignment::Right;
    const float size = sideways ? r.width : r.height;
    try {
      _arrow = utils::GameObjectUtils::Instantiate<HighlighterArrow>(GetWorld(), kArrowResource,
                                                                     nullptr);
    } catch (const std::exception& e) {
      engine::scene::LogError(e.what());
      return;
    }
    // Half the element's size carries the arrow from the centre to the edge; the enum's value is
    // the angle in degrees.
    _arrow->Initialize(size * 0.5f, static_cast<float>(static_cast<int>(Alignment)),
                       GetTransform());
  }
  if (FadeBackground) {
    // Set together with Use, so RemoveEffects releases the dimmer just when this highlighter holds
    // it.
    usesFade_ = true;
    HighlighterFadeScreen::Use(GetWorld());
  }
}

void ElementHighlighter::Dispose() {
  if (_disposed) return;
  _disposed = true;
  if (!started_) {
    // Nothing was lifted, nothing faded: only the component goes.
    Destroy(Ref<engine::scene::Object>(this));
    return;
  }
  RemoveEffects();
  // An inactive component gets no Update, so waiting for a later frame would leave the sorting
  // raised.
  if (IsActiveAndEnabled()) {
    restorePending_ = true;
    restoreFrame_ = GetWorld().GetTime().FrameCount();
  } else {
    RestoreSorting();
  }
}

void ElementHighlighter::Update() {
  // The strict comparison keeps an Update in the same frame as Dispose from restoring too early.
  if (restorePending_ && GetWorld().GetTime().FrameCount() > restoreFrame_) RestoreSorting();
}

void ElementHighlighter::OnDisable() {
  // Switched off before the sorting's frame came: restore it now rather than never.
  if (restorePending_) RestoreSorting();
}

void ElementHighlighter::OnDestroy() {
  if (_disposed) return;
  engine::scene::Log("dispose on destroy");
  _disposed = true;
  if (!started_) return;
  RemoveEffects();
  RestoreSorting();
}

void ElementHighlighter::RemoveEffects() {
  // Destroys the arrow's whole object, not just its component.
  if (ShowArrow && _arrow) Destroy(Ref<engine::scene::Object>(&_arrow->GetGameObject()));
  _arrow = {};
  if (usesFade_) HighlighterFadeScreen::Unuse();
  usesFade_ = false;
}

void ElementHighlighter::RestoreSorting() {
  restorePending_ = false;
  if (_graphicRaycaster) Destroy(_graphicRaycaster);
  _graphicRaycaster = {};
  if (_canvas) {
    if (_initialSettings) {
      _canvas->SetOverrideSorting(_initialSettings->OverrideSorting);
      _canvas->SetSortingOrder(_initialSettings->SortingOrder);
    } else {
      Destroy(_canvas);
    }
  }
  _canvas = {};
  // The highlighter removes itself last, once the canvas has been handled.
  Destroy(Ref<engine::scene::Object>(this));
}

}  // namespace tarnwell::tutorial
