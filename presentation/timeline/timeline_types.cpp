/*
 * Hands the game's own timeline classes to two engine registries: scene components go to one,
 * tracks and clips to the other. Each call pairs a C++ type with a literal name, and no state is
 * kept here. A registry knows these types only once its function has run on it.
 */
#include "presentation/timeline/timeline_types.h"

#include "engine/serial/type_registry.h"
#include "engine/timeline/timeline_types.h"
#include "presentation/timeline/blend_director.h"
#include "presentation/timeline/dialog/dialog_track.h"
#include "presentation/timeline/fade_effect.h"
#include "presentation/timeline/level_start_cutscene.h"
#include "presentation/timeline/light_settings_track.h"
#include "presentation/timeline/position_track.h"
#include "presentation/timeline/skip_track.h"
#include "presentation/timeline/timeline_reference.h"
#include "presentation/timeline/timeline_reference_binder.h"
#include "presentation/timeline/timeline_tracks_randomizer.h"
#include "presentation/timeline/tween/tween_track.h"

namespace tarnwell::timeline {

void RegisterTimelineTypes(engine::serial::TypeRegistry& registry) {
  // The literal is what the registry receives, so renaming the C++ class changes nothing for it as
  // long as the string stays the same.
  registry.Register<TimelineReference>("TimelineReference");
  registry.Register<TimelineReferenceBinder>("TimelineReferenceBinder");
  registry.Register<VirtualCameraTargetReferenceBinder>("VirtualCameraTargetReferenceBinder");
  registry.Register<BlendDirector>("BlendDirector");
  registry.Register<TimelineTracksRandomizer>("TimelineTracksRandomizer");
  registry.Register<FadeScreen>("FadeScreen");
  registry.Register<LevelStartCutscene>("LevelStartCutscene");
  // The dialog classes are registered without their namespace, so their short names share one
  // space with the names above.
  registry.Register<dialog::SpeakerBehaviour>("SpeakerBehaviour");
  registry.Register<dialog::DialogScreen>("DialogScreen");
  registry.Register<dialog::DialogScreenNamePanel>("DialogScreenNamePanel");
}

void RegisterTimelineTracks(engine::timeline::TimelineTypes& types) {
  // Tracks and clips go through separate calls; a new kind of track needs both, one for the track
  // and one for its clip asset.
  types.RegisterTrack<SkipControlTrack>("SkipControlTrack");
  types.RegisterClip<SkipTrackAsset>("SkipTrackAsset");
  types.RegisterTrack<PositionTrack>("PositionTrack");
  types.RegisterClip<PositionAsset>("PositionAsset");
  types.RegisterTrack<EffectControlTrack>("EffectControlTrack");
  types.RegisterClip<FadeEffectAsset>("FadeEffectAsset");
  types.RegisterTrack<LightSettingsControlTrack>("LightSettingsControlTrack");
  types.RegisterClip<LightSettingsAsset>("LightSettingsAsset");
  types.RegisterTrack<dialog::DialogTrack>("DialogTrack");
  types.RegisterClip<dialog::DialogAsset>("DialogAsset");
  types.RegisterTrack<tween::TweenTrack>("TweenTrack");
  types.RegisterClip<tween::TweenClip>("TweenClip");
}

}  // namespace tarnwell::timeline
