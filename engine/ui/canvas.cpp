/*
 * Implements canvases, the scalers that set their scale factor and the groups that govern what
 * lies below them. Canvases are registered with the world's UISystem while enabled, and changes
 * are reported to it through Dirty instead of being worked out here. Nesting is not stored: the
 * root and the effective order are found by walking up the enabled canvases at each call.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
// Takes the world by pointer because a setter can run on a component without a world, where there
// is nothing to mark.
void Dirty(const scene::Component& c) {
  if (scene::World* w = c.GetWorldPtr()) UISystem::For(*w).MarkDirty();
}
// The search starts at the parent transform, so a canvas can't find itself. Disabled canvases are
// passed over, which lets a canvas below one attach to an enabled canvas further up.
Canvas* ParentCanvas(const Canvas& c) {
  const scene::Transform* p = c.GetTransform().Parent();
  if (!p) return nullptr;
  for (auto& found : p->GetGameObject().GetComponentsInParent<Canvas>()) {
    if (found->Enabled()) return found.Get();
  }
  return nullptr;
}
}  // namespace

RectTransform& UIBehaviour::GetRectTransform() const {
  auto rt = GetComponent<RectTransform>();
  if (!rt) {
    throw scene::MissingReferenceError("'" + GetGameObject().Path() + "' has no RectTransform");
  }
  return *rt;
}

// ---- Canvas ---------------------------------------------------------------------------------

void Canvas::DeclareFields(serial::Fields<Canvas>& f) {
  f.Add("renderMode", &Canvas::renderMode_)
      .Add("sortingOrder", &Canvas::sortingOrder_)
      .Add("overrideSorting", &Canvas::overrideSorting_)
      .Add("scaleFactor", &Canvas::scaleFactor_)
      .Add("additionalShaderChannels", &Canvas::shaderChannels_)
      .Add("worldCamera", &Canvas::worldCamera_);
}

void Canvas::OnEnable() {
  UISystem::For(GetWorld()).Add(this);
}
void Canvas::OnDisable() {
  UISystem::For(GetWorld()).Remove(this);
}

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  Dirty(*this);
}
void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  Dirty(*this);
}
void Canvas::SetOverrideSorting(bool value) {
  overrideSorting_ = value;
  Dirty(*this);
}
void Canvas::SetScaleFactor(float factor) {
  // A scaler may set the same factor on each layout pass; returning early keeps that from marking
  // the UI dirty every time.
  if (factor == scaleFactor_) return;
  scaleFactor_ = factor;
  Dirty(*this);
}
void Canvas::SetWorldCamera(scene::Ref<render::Camera> camera) {
  worldCamera_ = std::move(camera);
  Dirty(*this);
}

bool Canvas::IsRootCanvas() const {
  return ParentCanvas(*this) == nullptr;
}

Canvas& Canvas::RootCanvas() {
  Canvas* c = this;
  while (Canvas* p = ParentCanvas(*c)) c = p;
  return *c;
}

// Climbs until a canvas overrides sorting or has no parent canvas. A child with order 5 under a
// root with order 2 yields 2, or 5 once the child overrides.
int Canvas::EffectiveSortingOrder() const {
  const Canvas* c = this;
  while (!c->overrideSorting_) {
    const Canvas* p = ParentCanvas(*c);
    if (!p) break;
    c = p;
  }
  return c->sortingOrder_;
}

render::Camera* Canvas::EventCamera() const {
  if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  // A camera handle that is unset or whose camera is gone falls through to the world's main
  // camera.
  if (worldCamera_) return worldCamera_.Get();
  if (scene::World* w = GetWorldPtr()) return render::Camera::Main(*w).Get();
  return nullptr;
}

// ---- CanvasScaler ---------------------------------------------------------------------------

void CanvasScaler::DeclareFields(serial::Fields<CanvasScaler>& f) {
  f.Add("uiScaleMode", &CanvasScaler::scaleMode_)
      .Add("referenceResolution", &CanvasScaler::referenceResolution_)
      .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
      .Add("scaleFactor", &CanvasScaler::scaleFactor_);
}

void CanvasScaler::Rescale(int w, int h) {
  if (scaleMode_ == ScaleMode::ScaleWithScreenSize) {
    HandleScaleWithScreenSize(w, h);
  } else {
    SetCanvasScale(scaleFactor_);
  }
}

// Blends the two ratios as logarithms, so doubling one and halving the other cancel out at a match
// of 0.5. With an 800x600 reference and a 1600x600 screen, logW is 1 and logH is 0: match 0 gives
// 2, match 1 gives 1, and 0.5 gives about 1.41. Reference sides below 1 count as 1, which avoids
// dividing by zero.
void CanvasScaler::HandleScaleWithScreenSize(int w, int h) {
  const float logW = std::log2(static_cast<float>(w) / std::max(referenceResolution_.x, 1.0f));
  const float logH = std::log2(static_cast<float>(h) / std::max(referenceResolution_.y, 1.0f));
  const float m = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  SetCanvasScale(std::exp2(logW + (logH - logW) * m));
}

void CanvasScaler::SetCanvasScale(float factor) {
  if (auto canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(factor);
}

// ---- CanvasGroup ----------------------------------------------------------------------------

void CanvasGroup::DeclareFields(serial::Fields<CanvasGroup>& f) {
  f.Add("alpha", &CanvasGroup::alpha_)
      .Add("interactable", &CanvasGroup::interactable_)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::OnEnable() {
  Dirty(*this);
}
void CanvasGroup::OnDisable() {
  Dirty(*this);
}

void CanvasGroup::SetAlpha(float alpha) {
  if (alpha == alpha_) return;
  alpha_ = alpha;
  Dirty(*this);
}
// GroupsAllowInteraction reads this flag at each call, so the new value counts there at once.
void CanvasGroup::SetInteractable(bool value) {
  interactable_ = value;
}
void CanvasGroup::SetBlocksRaycasts(bool value) {
  blocksRaycasts_ = value;
  Dirty(*this);
}

bool GroupsAllowInteraction(const scene::GameObject& object) {
  for (const auto& g : object.GetComponentsInParent<CanvasGroup>()) {
    if (!g->Enabled()) continue;
    // Tested before the parent cut-off, so a group that is not interactable blocks even when it
    // ignores its parents. With no enabled group the answer is true.
    if (!g->Interactable()) return false;
    if (g->IgnoreParentGroups()) break;
  }
  return true;
}

}  // namespace engine::ui
