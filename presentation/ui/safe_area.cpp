/*
 * Fits rectangles to the screen's safe area by turning pixel areas into anchors, which are
 * fractions of the screen size. A dimension change only marks work as pending, and a later Update
 * passes it to RefreshInternal. SafeAreaFitter raises Refreshed after setting its anchors, and a
 * SafeAreaCompensator listening to it then recomputes its own offsets from the new values.
 */
#include "presentation/ui/safe_area.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/ui_system.h"

namespace tarnwell::ui_system {

namespace er = engine::ui;

engine::ui::RectTransform& SafeAreaBaseBehaviour::Rect() {
  if (!rectTransform_) rectTransform_ = GetComponent<er::RectTransform>();
  return *rectTransform_;
}

void SafeAreaBaseBehaviour::Awake() {
  RefreshInternal();
}

void SafeAreaBaseBehaviour::OnRectTransformDimensionsChange() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  pending_ = true;
  pendingFrame_ = GetWorld().GetTime().FrameCount();
}

void SafeAreaBaseBehaviour::Update() {
  // A change in frame 10 is handled in frame 11 at the earliest; another change in frame 11 before
  // this check moves it to 12.
  if (pending_ && GetWorld().GetTime().FrameCount() > pendingFrame_) {
    pending_ = false;
    RefreshInternal();
  }
}

void SafeAreaBaseBehaviour::RefreshInternal() {
  const er::Rect area = er::UISystem::For(GetWorld()).SafeArea();
  if (area != lastSafeArea_) Refresh();
}

void SafeAreaFitter::DeclareFields(engine::serial::Fields<SafeAreaFitter>& f) {
  f.Add("ignoreBottom", &SafeAreaFitter::ignoreBottom)
      .Add("ignoreSides", &SafeAreaFitter::ignoreSides)
      .Add("minAnchorRestriction", &SafeAreaFitter::minAnchorRestriction)
      .Add("maxAnchorRestriction", &SafeAreaFitter::maxAnchorRestriction);
}

void SafeAreaFitter::Refresh() {
  const float W = static_cast<float>(engine::render::Screen::Width());
  const float H = static_cast<float>(engine::render::Screen::Height());
  if (W <= 0.0f || H <= 0.0f) return;  // minimised: nothing to fit to
  er::Rect r = er::UISystem::For(GetWorld()).SafeArea();
  // Dropping the bottom inset keeps the top edge: y 100 and height 1800 become y 0 and height
  // 1900.
  if (ignoreBottom) r = {r.x, 0.0f, r.width, r.height + r.y};
  if (ignoreSides) r = {0.0f, r.y, W, r.height};
  // The restrictions can only widen the result. With the default minimum x of 0, an inset of 60 on
  // a width of 1200 gives min(0.05, 0) = 0, so the side inset is not applied.
  Rect().SetAnchorMin(
      {std::min(r.x / W, minAnchorRestriction.x), std::min(r.y / H, minAnchorRestriction.y)});
  Rect().SetAnchorMax({std::max((r.x + r.width) / W, maxAnchorRestriction.x),
                       std::max((r.y + r.height) / H, maxAnchorRestriction.y)});
  Refreshed.Invoke();
}

void SafeAreaCompensator::DeclareFields(engine::serial::Fields<SafeAreaCompensator>& f) {
  f.Add("safeAreaFitter", &SafeAreaCompensator::safeAreaFitter)
      .Add("compensationMode", &SafeAreaCompensator::compensationMode);
}

void SafeAreaCompensator::OnEnable() {
  // The fitter may have refreshed before this listener existed, so its current state is applied
  // first.
  Refresh();
  if (safeAreaFitter) {
    subscribed_ = safeAreaFitter;
    subscription_ = safeAreaFitter->Refreshed.AddListener([this] { Refresh(); });
  }
}

void SafeAreaCompensator::OnDisable() {
  // The listener is removed from the fitter it was added to, even if safeAreaFitter was reassigned
  // meanwhile.
  if (subscribed_) subscribed_->Refreshed.RemoveListener(subscription_);
  subscribed_ = {};
}

void SafeAreaCompensator::Refresh() {
  auto rt = GetComponent<er::RectTransform>();
  SafeAreaFitter* fitter = safeAreaFitter.Get();
  if (!rt || !fitter) return;
  // The starting values are taken once and each refresh adds to them, so repeated refreshes do not
  // pile up.
  if (!isInitialized_) {
    initOffsetMax_ = rt->OffsetMax();
    initAnchoredPosition_ = rt->AnchoredPosition();
    isInitialized_ = true;
  }
  const er::RectTransform& f = fitter->GetRectTransform();
  const float F = f.GetRect().height;
  const float span = f.AnchorMax().y - f.AnchorMin().y;
  if (span <= 0.0f) return;
  // Recovers the parent's height, provided the fitter has no offsets of its own: 1800 high with
  // anchors 0 to 0.9 gives 2000, and Top then adds 200.
  const float P = F / span;
  switch (compensationMode) {
    case SafeAreaCompensationMode::Top:
      rt->SetOffsetMax({initOffsetMax_.x, P - F + initOffsetMax_.y});
      break;
    case SafeAreaCompensationMode::Bottom: {
      // With P at 2000 and c at 0.05, the offset rises by 100 and the position drops by 50.
      const float c = f.AnchorMin().y;
      rt->SetOffsetMax({initOffsetMax_.x, P * c + initOffsetMax_.y});
      rt->SetAnchoredPosition({initAnchoredPosition_.x, initAnchoredPosition_.y - 0.5f * P * c});
      break;
    }
    case SafeAreaCompensationMode::None:
      break;
  }
}

}  // namespace tarnwell::ui_system

namespace tarnwell {

void UISafeArea::Awake() {
  const float W = static_cast<float>(engine::render::Screen::Width());
  const float H = static_cast<float>(engine::render::Screen::Height());
  auto rt = GetComponent<engine::ui::RectTransform>();
  if (!rt || W <= 0.0f || H <= 0.0f) return;
  const engine::ui::Rect r = engine::ui::UISystem::For(GetWorld()).SafeArea();
  rt->SetAnchorMin({r.x / W, r.y / H});
  rt->SetAnchorMax({(r.x + r.width) / W, (r.y + r.height) / H});
}

}  // namespace tarnwell
