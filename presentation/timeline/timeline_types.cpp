#include "presentation/timeline/timeline_types.h"

#include "engine/serial/type_registry.h"
#include "engine/timeline/timeline_types.h"
#include "presentation/timeline/blend_director.h"
#include "presentation/timeline/skip_track.h"
#include "presentation/timeline/timeline_reference.h"
#include "presentation/timeline/timeline_reference_binder.h"
#include "presentation/timeline/timeline_tracks_randomizer.h"

namespace tarnwell::timeline {

void RegisterTimelineTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<TimelineReference>("TimelineReference");
  registry.Register<TimelineReferenceBinder>("TimelineReferenceBinder");
  registry.Register<VirtualCameraTargetReferenceBinder>("VirtualCameraTargetReferenceBinder");
  registry.Register<BlendDirector>("BlendDirector");
  registry.Register<TimelineTracksRandomizer>("TimelineTracksRandomizer");
}

void RegisterTimelineTracks(engine::timeline::TimelineTypes& types) {
  types.RegisterTrack<SkipControlTrack>("SkipControlTrack");
  types.RegisterClip<SkipTrackAsset>("SkipTrackAsset");
}

}  // namespace tarnwell::timeline
