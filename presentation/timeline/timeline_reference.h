#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::timeline {

class TimelineReference;

// Scene objects that timelines may bind to, by text id; one reference per id.
class TimelineReferenceManager {
 public:
  engine::ui::UIEvent<std::string> ReferenceRegistered;
  engine::ui::UIEvent<std::string> ReferenceUnregistered;

  // An earlier reference under the id is replaced.
  void Register(const std::string& id, const engine::scene::Ref<TimelineReference>& reference);
  // Raises ReferenceUnregistered also when the id was not there.
  void Unregister(const std::string& id);
  // None when absent or destroyed.
  engine::scene::Ref<TimelineReference> Get(const std::string& id) const;
  std::vector<engine::scene::Ref<TimelineReference>> GetAll() const;
  void UnregisterAll(const engine::scene::Ref<TimelineReference>& reference);

 private:
  std::map<std::string, engine::scene::Ref<TimelineReference>> _references;
};

// Makes its object bindable to timeline tracks named `Id`.
class TimelineReference final : public engine::scene::Behaviour {
 public:
  std::string Id;

  void EnsureInitialized(TimelineReferenceManager* timelineReferenceManager);

  static void DeclareFields(engine::serial::Fields<TimelineReference>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  TimelineReferenceManager* _manager = nullptr;
  bool _isInitialized = false;
};

}  // namespace tarnwell::timeline
