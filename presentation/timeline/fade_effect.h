/*
 * Declares a fade clip: the asset creates a behaviour, and the behaviour owns one FadeScreen
 * overlay of its own, unlike dialog clips, which share theirs. The blending capability lets
 * neighbouring clips overlap, and the changing weight becomes the image's opacity.
 */
#pragma once

#include "engine/scene/component.h"
#include "presentation/timeline/timeline_bases.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Image;
}

namespace tarnwell::timeline {

// The full-screen image of a fade.
class FadeScreen final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::ui::Image> _image;

  // The image's opacity; its colour stays.
  void SetFade(float value);

  static void DeclareFields(engine::serial::Fields<FadeScreen>& fields);
};

// Covers the screen while the clip plays, as opaque as the clip's weight.
class FadeEffectBehaviour final : public tl::PlayableBehaviour {
 public:
  static constexpr const char* ResourcePath = "Cutscenes/FadeScreen";
  // Scales the clip's weight before it becomes opacity; the asset sets it to 1, so the weight
  // passes through unchanged.
  float ValueMultiplier = 1.0f;

  const engine::scene::Ref<FadeScreen>& Screen() const { return _fadeScreen; }

  void ProcessFrame(tl::PlayableView playable, const tl::FrameData& info) override;
  void OnBehaviourPause(tl::Playable playable, const tl::FrameData& info) override;

 private:
  engine::scene::Ref<FadeScreen> _fadeScreen;
  // Set once the overlay could not be made. ProcessFrame runs every frame, so without it the load
  // would be retried and the error logged each time.
  bool failed_ = false;
};

class FadeEffectAsset final : public TimelineClipAsset<FadeEffectBehaviour> {
 public:
  std::string Name() const override { return "FadeEffect"; }
  double Duration() const override { return 1.0; }
  int ClipCapabilities() const override {
    return tl::kClipCapsExtrapolation | tl::kClipCapsBlending;
  }

 protected:
  void Initialize(FadeEffectBehaviour& behaviour) override { behaviour.ValueMultiplier = 1.0f; }
};

class EffectControlTrack final : public TimelineTrackAsset {};

}  // namespace tarnwell::timeline
