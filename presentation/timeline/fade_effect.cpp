/*
 * Drives a full-screen image from a clip's weight. The overlay is created on the first processed
 * frame, gets a new opacity on each later one and is destroyed when the clip pauses.
 */
#include "presentation/timeline/fade_effect.h"

#include "core/utils/extensions/game_object_utils.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/image.h"
#include "presentation/timeline/overlay_template.h"

namespace tarnwell::timeline {

void FadeScreen::SetFade(float value) {
  if (_image) utils::GraphicUtils::SetAlpha(*_image, value);
}

void FadeScreen::DeclareFields(engine::serial::Fields<FadeScreen>& f) {
  f.Add("_image", &FadeScreen::_image);
}

void FadeEffectBehaviour::ProcessFrame(tl::PlayableView playable, const tl::FrameData& info) {
  if (!_fadeScreen) {
    _fadeScreen = InstantiateOverlay<FadeScreen>(
        playable, ResourcePath, failed_, [](const FadeScreen& s) { return bool(s._image); });
  }
  // Weight 0.5 with multiplier 1 gives an alpha of 0.5.
  if (_fadeScreen) _fadeScreen->SetFade(info.weight * ValueMultiplier);
}

void FadeEffectBehaviour::OnBehaviourPause(tl::Playable, const tl::FrameData&) {
  if (!_fadeScreen) return;
  // The whole object goes, not just the component; a later ProcessFrame finds the reference empty
  // and makes a new copy.
  engine::scene::Object::DestroyImmediate(
      engine::scene::Ref<engine::scene::Object>(&_fadeScreen->GetGameObject()));
}

}  // namespace tarnwell::timeline
