#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "presentation/timeline/dialog/dialog_screen.h"
#include "presentation/timeline/skipable_behaviour.h"
#include "presentation/timeline/timeline_bases.h"

namespace tarnwell::timeline::dialog {

// Shows its line on the shared dialog screen while the clip plays.
class DialogBehaviour final : public SkipableBehaviour {
 public:
  static constexpr const char* ResourcePath = "Cutscenes/DialogScreen";
  dialog::DialogData DialogData;

  // The screen every dialog clip shares; none until a line plays, and again once destroyed.
  static const engine::scene::Ref<DialogScreen>& SharedScreen() { return _dialogScreen; }

  void OnPlayableDestroy(tl::Playable playable) override;

 protected:
  void ProcessFirstFrame(tl::Playable playable, const tl::FrameData& info,
                         const engine::scene::Ref<engine::scene::Object>& bound) override;
  void OnFinish() override;

 private:
  static inline engine::scene::Ref<DialogScreen> _dialogScreen;
  // The clip whose line the screen shows; a clip that finishes after the next line took the
  // screen (back-to-back or overlapping lines) leaves it shown. Compared, never used.
  static inline const DialogBehaviour* showing_ = nullptr;
  bool failed_ = false;
};

class DialogAsset final : public TimelineClipAsset<DialogBehaviour> {
 public:
  std::string DialogText;
  dialog::SpeakerPosition SpeakerPosition = dialog::SpeakerPosition::Left;

  std::string Name() const override { return "Dialog"; }
  double Duration() const override { return 1.0; }

 protected:
  void Initialize(DialogBehaviour& behaviour) override;
};
void from_json(const nlohmann::json& j, DialogAsset& a);
void to_json(nlohmann::json& j, const DialogAsset& a);

class DialogTrack final : public TimelineTrackAsset {
 public:
  const tl::BindingType* OutputType() const override;
  int clipCaps() const { return tl::kClipCapsNone; }
};

}  // namespace tarnwell::timeline::dialog
