/*
 * Plays a two-stage currency effect. PlayCurrency takes images from a pool and scatters them
 * around the start point; as each scatter tween completes, Fly sends that image to the finish,
 * where it returns to the pool and calls onDelivered. Positions are converted into the target
 * object's space, because the images are its children. CurrencyFinishAnimation is a separate punch
 * of the finish element that callers trigger themselves. Running tweens are kept in a list so that
 * OnDestroy can stop them.
 */
#include "presentation/ui/currency_animator.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tarnwell::ui_system {

namespace er = engine::ui;
using engine::scene::Ref;

void CurrencyAnimator::DeclareFields(engine::serial::Fields<CurrencyAnimator>& f) {
  f.Add("CurrencyImageSize", &CurrencyAnimator::currencyImageSize_)
      .Add("CurrencyImage", &CurrencyAnimator::currencyImage_)
      .Add("CurrencyAnimationDuration", &CurrencyAnimator::currencyAnimationDuration_)
      .Add("CurrencySpawnRadius", &CurrencyAnimator::currencySpawnRadius_)
      .Add("CurrencySpawnDurationMultiplier", &CurrencyAnimator::currencySpawnDurationMultiplier_)
      .Add("targetObject", &CurrencyAnimator::targetObject_)
      .Add("CurrencyStart", &CurrencyAnimator::currencyStart_)
      .Add("CurrencyFinish", &CurrencyAnimator::currencyFinish_);
}

glm::vec2 CurrencyAnimator::PositionRelative(const er::RectTransform& from,
                                             const er::RectTransform& to) {
  auto offsetOf = [](const er::RectTransform& rt) {
    const er::Rect r = rt.GetRect();
    // Pivot times size plus the rect's corner. With width 100, pivot 0.5 and x = -50 this is 0, so
    // a rect measured from its own pivot adds no offset.
    return glm::vec2(r.width * rt.Pivot().x + r.x, r.height * rt.Pivot().y + r.y);
  };
  const glm::vec2 s = er::rect_utility::WorldToScreenPoint(nullptr, from.GetTransform().Position());
  glm::vec2 local(0.0f);
  er::rect_utility::ScreenPointToLocalPointInRectangle(to, s + offsetOf(from), nullptr, local);
  return to.AnchoredPosition() + local - offsetOf(to);
}

Ref<er::Image> CurrencyAnimator::SpawnImage(const Ref<er::Sprite>& sprite, glm::vec2 size) {
  Ref<er::Image> image;
  if (imagePool_.empty()) {
    // The random number only goes into the object's name; nothing looks images up by it.
    const int n = GetWorld().GetRandom().Range(10000, 99999);
    auto go = engine::scene::GameObject::Create(targetObject_->GetTransform(),
                                                "Image_" + std::to_string(n));
    go->AddComponent<er::RectTransform>();
    image = go->AddComponent<er::Image>();
  } else {
    // Taken from the front while returned images join the back, so the image that has rested
    // longest is reused first.
    image = imagePool_.front();
    imagePool_.pop_front();
    image->SetEnabled(true);
  }
  // From here on new and reused images are treated alike, which clears whatever the last flight
  // left behind.
  er::RectTransform& rt = image->GetRectTransform();
  rt.SetSizeDelta(size);
  rt.GetTransform().SetLocalScale(glm::vec3(1.0f));
  rt.GetTransform().SetPosition(glm::vec3(0.0f));
  // Flying images must not catch touches meant for the controls beneath them.
  image->SetRaycastTarget(false);
  image->SetColor(engine::render::Color::White());
  image->SetSprite(sprite);
  return image;
}

void CurrencyAnimator::ReturnToPool(const Ref<er::Image>& image) {
  if (!image) return;
  // Disabled instead of destroyed, so the object stays under the target, ready for reuse.
  image->SetEnabled(false);
  imagePool_.push_back(image);
}

void CurrencyAnimator::PlayCurrency(int count) {
  PlayCurrency(count, nullptr);
}

// onDelivered runs once per delivered image, not once per call: a count of 5 can report five
// times. A count of zero or less spawns nothing and reports nothing.
void CurrencyAnimator::PlayCurrency(int count, std::function<void()> onDelivered) {
  if (!targetObject_ || !currencyStart_) return;
  auto& random = GetWorld().GetRandom();
  for (int i = 0; i < count; ++i) {
    Ref<er::Image> image = SpawnImage(currencyImage_, currencyImageSize_);
    er::RectTransform& rt = image->GetRectTransform();
    const glm::vec2 start = PositionRelative(*currencyStart_, *targetObject_);
    rt.SetAnchoredPosition(start);
    const float angle =
        static_cast<float>(random.Range(0, 360)) * std::numbers::pi_v<float> / 180.0f;
    // An angle of 0 gives (-1, 0) and 90 degrees gives (0, -1).
    const glm::vec2 direction(-std::cos(angle), -std::sin(angle));  // left, turned by the angle
    // The random factor varies the distance: with a radius of 100 and a draw of 0.5 the image
    // stops 50 units from the start.
    const glm::vec2 target = start + direction * currencySpawnRadius_ * random.Value();
    // A separate draw varies the time, so images finish the burst at different moments and fly off
    // one after another.
    const float burst =
        currencyAnimationDuration_ * random.Value() * currencySpawnDurationMultiplier_;
    engine::tween::Tween t = engine::tween::TweenAnchorPos(rt, target, burst, false);
    t.OnComplete([this, image, onDelivered] {
      // The image may have been destroyed during the burst, so the reference is tested again.
      if (image) Fly(image, onDelivered);
    });
    tweens_.push_back(t);
  }
}

void CurrencyAnimator::Fly(const Ref<er::Image>& image, std::function<void()> onDelivered) {
  if (!currencyFinish_ || !targetObject_) return;
  const glm::vec2 finish = PositionRelative(*currencyFinish_, *targetObject_);
  engine::tween::Tween t =
      engine::tween::TweenAnchorPos(image->GetRectTransform(), finish, currencyAnimationDuration_);
  t.OnComplete([this, image, onDelivered] {
    // Pooled before the callback runs, so a callback that plays more currency can already reuse
    // this image.
    ReturnToPool(image);
    if (onDelivered) onDelivered();
  });
  tweens_.push_back(t);
}

void CurrencyAnimator::CurrencyFinishAnimation() {
  if (!currencyFinish_) return;
  if (!currencyFinishPunchAnimaSeq_.IsActive()) {
    // The resting size is read only when the sequence is built, and each replay returns to it. A
    // width of 64 grows to 140.8 in 0.05 s and shrinks back in 0.2 s.
    const glm::vec2 size = currencyFinish_->SizeDelta();
    auto& tweens = engine::tween::Tweens::For(GetWorld());
    currencyFinishPunchAnimaSeq_ = tweens.NewSequence();
    currencyFinishPunchAnimaSeq_
        .Append(engine::tween::TweenSize(*currencyFinish_, size * 2.2f, 0.05f))
        .Append(engine::tween::TweenSize(*currencyFinish_, size, 0.2f));
    // Keeps the finished sequence alive, so later calls can restart it instead of building a new
    // one.
    currencyFinishPunchAnimaSeq_.SetAutoKill(false);
    return;
  }
  // Calls made during a punch are ignored, so quick deliveries do not restart it midway.
  if (!currencyFinishPunchAnimaSeq_.IsPlaying()) currencyFinishPunchAnimaSeq_.Restart(true);
}

void CurrencyAnimator::OnDestroy() {
  // The completion callbacks capture this, so the tweens must not outlive the component.
  for (auto& t : tweens_) t.Kill(false);
  tweens_.clear();
  currencyFinishPunchAnimaSeq_.Kill(false);
}

}  // namespace tarnwell::ui_system
