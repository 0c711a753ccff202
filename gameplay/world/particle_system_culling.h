#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"
#include "gameplay/world/culling_sphere.h"

namespace engine::fx {
class ParticleSystem;
}
namespace engine::render {
class ParticleSystemRenderer;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::culling {

// On a particle effect: paused with its renderers off while the rig's camera cannot see the
// sphere round it. With a group count the visibility is tested only on every GroupCount-th frame
// of its own (at GroupIndex), so many effects share the work; static effects keep their sphere
// where they started.
class ParticleSystemCulling final : public engine::scene::Behaviour {
 public:
  engine::ui::UIEvent<bool> cullingChanged;  // visible
  float cullingRadius = 10.0f;
  bool isStatic = false;

  static void DeclareFields(engine::serial::Fields<ParticleSystemCulling>& fields);

  bool IsStatic() const { return isStatic; }
  std::int32_t GroupIndex() const { return groupIndex; }
  void SetGroupIndex(std::int32_t index) {
    groupIndex = index;
    isGroupIndexSet = true;
  }
  std::int32_t GroupCount() const { return groupCount; }
  void SetGroupCount(std::int32_t count) {
    groupCount = count;
    isGroupCountSet = true;
  }
  bool IsGroupIndexSet() const { return isGroupIndexSet; }
  void SetIsGroupIndexSet(bool set) { isGroupIndexSet = set; }
  bool IsGroupCountSet() const { return isGroupCountSet; }
  void SetIsGroupCountSet(bool set) { isGroupCountSet = set; }

  bool IsInit() const { return isInit; }
  bool IsVisible() const { return cullingGroup.IsVisible(); }
  // Whether the group takes part in this frame's evaluation.
  bool GroupEnabled() const { return cullingGroup.Enabled(); }
  const engine::fx::BoundingSphere& Sphere() { return cullingGroup.Sphere(); }
  const engine::scene::Ref<engine::fx::ParticleSystem>& Target() const { return target; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Initialise();
  void ApplyVisibility(bool visible);
  void OnVisibilityChanged(bool visible);

  engine::scene::Ref<engine::fx::ParticleSystem> target;
  CullingSphere cullingGroup;
  engine::scene::Ref<engine::scene::Transform> cachedTransform;
  std::vector<engine::scene::Ref<engine::render::ParticleSystemRenderer>> particleRenderers;
  bool renderersCollected = false;
  bool isInit = false;
  std::int32_t groupIndex = 0;
  std::int32_t groupCount = 3;
  std::int32_t frameNumber = 0;
  bool isGroupIndexSet = false;
  bool isGroupCountSet = false;
};

}  // namespace tarnwell::culling
