#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "presentation/timeline/skipable_behaviour.h"
#include "presentation/timeline/timeline_bases.h"

namespace engine::scene {
class Transform;
}

namespace tarnwell::timeline {

// Snaps the bound object to a pose taken when the timeline was compiled, and on the clip's end
// keeps it there or puts it back.
class PositionBehaviour final : public SkipableBehaviour {
 public:
  bool KeepOnEnd = false;
  bool HasTarget = false;
  glm::vec3 TargetPosition{0.0f};
  glm::quat TargetRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void UpdateEndPosition();

 protected:
  void ProcessFirstFrame(tl::Playable playable, const tl::FrameData& info,
                         const engine::scene::Ref<engine::scene::Object>& bound) override;
  void OnFinish() override;
  void OnSkip() override { UpdateEndPosition(); }

 private:
  engine::scene::Ref<engine::scene::Transform> target;
  glm::vec3 initialPosition{0.0f};
  glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class PositionAsset final : public TimelineClipAsset<PositionBehaviour> {
 public:
  // The name of a scene reference of the player.
  std::string TargetLocation;
  bool KeepOnEnd = false;

 protected:
  void Initialize(PositionBehaviour& behaviour) override;
};
void from_json(const nlohmann::json& j, PositionAsset& a);
void to_json(nlohmann::json& j, const PositionAsset& a);

class PositionTrack final : public TimelineTrackAsset {
 public:
  const tl::BindingType* OutputType() const override;
  int clipCaps() const { return tl::kClipCapsNone; }
};

}  // namespace tarnwell::timeline
