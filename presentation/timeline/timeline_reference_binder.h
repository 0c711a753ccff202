#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/timeline/timeline_asset.h"
#include "presentation/timeline/multi_dictionary.h"

namespace engine::camera {
class VirtualCamera;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::timeline {
class TimelinePlayer;
}

namespace tarnwell::timeline {

class TimelineReference;
class TimelineReferenceManager;

// The object of a reference that an output of the given type binds to: the reference's scene
// object for the game-object type, else such a component on it or, failing that, on its
// children (inactive ones included); none without a type.
engine::scene::Ref<engine::scene::Object> FindBindingTarget(
    const engine::timeline::OutputBinding& binding, const TimelineReference& reference);

// The player's outputs by output name, in output order.
MultiDictionary<std::string, engine::timeline::OutputBinding> CalculateBindings(
    const engine::timeline::TimelinePlayer& player);

// Binds every output of the player beside it whose name is a registered reference's id, when
// enabled and whenever a matching reference registers later.
class TimelineReferenceBinder final : public engine::scene::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(const std::string& id);

  engine::scene::Ref<engine::timeline::TimelinePlayer> _director;
  TimelineReferenceManager* _timelineReferenceManager = nullptr;
  MultiDictionary<std::string, engine::timeline::OutputBinding> _timelineBindings;
  int listener_ = 0;
};

// Points the virtual camera beside it at a reference's transform.
class VirtualCameraTargetReferenceBinder final : public engine::scene::Behaviour {
 public:
  void Bind(const std::string& referenceId);

  static void DeclareFields(engine::serial::Fields<VirtualCameraTargetReferenceBinder>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _timelineReferenceId;
  bool _follow = true;
  bool _lookAt = true;
  engine::scene::Ref<engine::camera::VirtualCamera> _camera;
  TimelineReferenceManager* _timelineReferenceManager = nullptr;
  int listener_ = 0;
};

}  // namespace tarnwell::timeline
