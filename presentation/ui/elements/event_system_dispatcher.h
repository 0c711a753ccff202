#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_system.h"

namespace tarnwell::common {

// Releases every pressed control when the application pauses or loses focus, so held buttons
// and sticks do not stay pressed. One instance for the whole run, on a hidden object that
// survives scene changes.
class EventSystemDispatcher final : public engine::scene::Behaviour {
 public:
  static void Create(engine::scene::World& world);
  static EventSystemDispatcher* Instance();
  void ResetPointerHandlers();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ui::AppSubscription pause_, focus_;
};

}  // namespace tarnwell::common
