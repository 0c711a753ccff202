/*
 * Moves a bound object to a named location for the length of a clip. Initialize reads the
 * location's pose once, so later moves of that location have no effect. The first frame saves the
 * object's own pose and snaps it over, and finish or skip settles where it stays.
 */
#include "presentation/timeline/position_track.h"

#include <nlohmann/json.hpp>

#include "engine/scene/transform.h"
#include "engine/timeline/binding_type.h"
#include "presentation/timeline/exposed_reference.h"

namespace tarnwell::timeline {

void PositionBehaviour::ProcessFirstFrame(tl::Playable, const tl::FrameData&,
                                          const engine::scene::Ref<engine::scene::Object>& bound) {
  target = HasTarget ? AsTransform(bound) : engine::scene::Ref<engine::scene::Transform>();
  if (!target) return;
  // Saved before the move below; read afterwards, it would be the target pose and there would be
  // no way back.
  initialPosition = target->Position();
  initialRotation = target->Rotation();
  target->SetPositionAndRotation(TargetPosition, TargetRotation);
}

void PositionBehaviour::UpdateEndPosition() {
  // Empty when the clip is skipped before its first frame or has no target, so there is nothing to
  // restore.
  if (!target) return;
  // An object at x = 0 sent to x = 5 ends at 5 with KeepOnEnd and back at 0 without it.
  target->SetPositionAndRotation(KeepOnEnd ? TargetPosition : initialPosition,
                                 KeepOnEnd ? TargetRotation : initialRotation);
}

void PositionBehaviour::OnFinish() {
  SkipableBehaviour::OnFinish();
  UpdateEndPosition();
}

void PositionAsset::Initialize(PositionBehaviour& behaviour) {
  behaviour.InitializeTimileneClip(GetTimelineClip());
  auto location = ResolveTransform(Resolver, TargetLocation);
  // HasTarget stays false, which keeps the first frame from snapping the object to the default
  // pose at the origin.
  if (!location) return;
  behaviour.HasTarget = true;
  behaviour.TargetPosition = location->Position();
  behaviour.TargetRotation = location->Rotation();
  behaviour.KeepOnEnd = KeepOnEnd;
}

void from_json(const nlohmann::json& j, PositionAsset& a) {
  a.TargetLocation = j.value("TargetLocation", std::string());
  a.KeepOnEnd = j.value("KeepOnEnd", false);
}
void to_json(nlohmann::json& j, const PositionAsset& a) {
  j = {{"TargetLocation", a.TargetLocation}, {"KeepOnEnd", a.KeepOnEnd}};
}

const tl::BindingType* PositionTrack::OutputType() const {
  return &tl::BindingType::Of<engine::scene::Transform>();
}

}  // namespace tarnwell::timeline
