#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine::ui

namespace tarnwell::ui_system {

// The coin effect: pooled coin images burst out around a start point, then fly to a finish
// point, where each returns to the pool and reports its delivery.
class CurrencyAnimator final : public engine::scene::Behaviour {
 public:
  void PlayCurrency(int count);
  void PlayCurrency(int count, std::function<void()> onDelivered);
  void CurrencyFinishAnimation();

  // The anchored position, in `to`'s space, of the point where `from` is.
  static glm::vec2 PositionRelative(const engine::ui::RectTransform& from,
                                    const engine::ui::RectTransform& to);
  std::size_t PoolSize() const { return imagePool_.size(); }
  std::size_t TweenCount() const { return tweens_.size(); }

  static void DeclareFields(engine::serial::Fields<CurrencyAnimator>& fields);

 protected:
  void OnDestroy() override;

 private:
  engine::scene::Ref<engine::ui::Image> SpawnImage(
      const engine::scene::Ref<engine::ui::Sprite>& sprite, glm::vec2 size);
  void ReturnToPool(const engine::scene::Ref<engine::ui::Image>& image);
  void Fly(const engine::scene::Ref<engine::ui::Image>& image, std::function<void()> onDelivered);

  std::deque<engine::scene::Ref<engine::ui::Image>> imagePool_;
  glm::vec2 currencyImageSize_{64.0f, 64.0f};
  engine::scene::Ref<engine::ui::Sprite> currencyImage_;
  float currencyAnimationDuration_ = 1.0f;
  float currencySpawnRadius_ = 100.0f;
  float currencySpawnDurationMultiplier_ = 1.0f;
  engine::scene::Ref<engine::ui::RectTransform> targetObject_;
  engine::scene::Ref<engine::ui::RectTransform> currencyStart_;
  engine::scene::Ref<engine::ui::RectTransform> currencyFinish_;
  engine::tween::Sequence currencyFinishPunchAnimaSeq_;
  std::vector<engine::tween::Tween> tweens_;
};

}  // namespace tarnwell::ui_system
