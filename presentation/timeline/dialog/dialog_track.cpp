/*
 * Plays dialog clips on one screen shared by all of them through a static reference. The asset
 * hands its text and side to the behaviour, whose first frame creates the screen if there is none
 * and shows the line. Finishing hides the screen only for the clip that showed last, and
 * destroying a clip's playable disposes of it.
 */
#include "presentation/timeline/dialog/dialog_track.h"

#include <nlohmann/json.hpp>

#include "engine/timeline/binding_type.h"
#include "presentation/timeline/overlay_template.h"

namespace tarnwell::timeline::dialog {

void DialogBehaviour::ProcessFirstFrame(tl::Playable playable, const tl::FrameData&,
                                        const engine::scene::Ref<engine::scene::Object>& bound) {
  if (!_dialogScreen) {
    _dialogScreen = InstantiateOverlay<DialogScreen>(
        playable, ResourcePath, failed_, [](const DialogScreen& s) { return s.IsComplete(); });
  }
  if (!_dialogScreen) return;
  // Claimed on the first frame: if clip B starts before clip A finishes, A's OnFinish finds B here
  // and leaves B's line up.
  showing_ = this;
  auto speaker = engine::scene::RefCast<SpeakerBehaviour>(bound);
  if (speaker) {
    _dialogScreen->Show(DialogData, speaker->Color, speaker->Name);
  } else {
    // With no speaker bound the line still shows, in white and with an empty name.
    _dialogScreen->Show(DialogData, engine::render::Color::White(), {});
  }
}

void DialogBehaviour::OnFinish() {
  SkipableBehaviour::OnFinish();
  if (showing_ != this) return;
  showing_ = nullptr;
  if (_dialogScreen) _dialogScreen->Hide();
}

void DialogBehaviour::OnPlayableDestroy(tl::Playable playable) {
  SkipableBehaviour::OnPlayableDestroy(playable);
  // Cleared along with the screen, so no pointer to a destroyed behaviour is left to compare with.
  showing_ = nullptr;
  if (_dialogScreen) _dialogScreen->Dispose();
}

void DialogAsset::Initialize(DialogBehaviour& behaviour) {
  behaviour.InitializeTimileneClip(GetTimelineClip());
  behaviour.DialogData = {DialogText, SpeakerPosition};
}

void from_json(const nlohmann::json& j, DialogAsset& a) {
  a.DialogText = j.value("DialogText", std::string());
  a.SpeakerPosition = static_cast<dialog::SpeakerPosition>(
      j.value("SpeakerPosition", static_cast<int>(SpeakerPosition::Left)));
}
void to_json(nlohmann::json& j, const DialogAsset& a) {
  // The side is stored as its number, so renumbering the enum would change the meaning of saved
  // timelines.
  j = {{"DialogText", a.DialogText}, {"SpeakerPosition", static_cast<int>(a.SpeakerPosition)}};
}

const tl::BindingType* DialogTrack::OutputType() const {
  return &tl::BindingType::Of<SpeakerBehaviour>();
}

}  // namespace tarnwell::timeline::dialog
