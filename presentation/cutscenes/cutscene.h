#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "engine/ui/ui_event.h"

namespace engine::timeline {
class TimelinePlayer;
}
namespace tarnwell::core {
class EventBus;
}

namespace tarnwell::cutscenes {

// The root of a cutscene template: plays the timeline player on its object to the end. While it
// is enabled the sound engine's game view is the cutscene's.
class Cutscene final : public engine::scene::Behaviour {
 public:
  // Starts playing without waiting; `onComplete` (may be empty) runs once it has ended.
  void Play(std::function<void()> onComplete);
  // Ends when the timeline has ended; an error while starting or waiting is logged and ends it
  // too. A player without a timeline, or one that would never end, is such an error.
  engine::tasks::Task<> PlayAsync();
  // Jumps to the timeline's end; the wait above then sees it end.
  void Skip();

  const engine::scene::Ref<engine::timeline::TimelinePlayer>& Director() const { return _director; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::scene::Ref<engine::timeline::TimelinePlayer> _director;
};

// Lets a timeline's signal announce the end of the cutscene's story part on the event bus.
class CutsceneEvents final : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  // Raises the singleton CutsceneEndEvent; again in the same frame changes nothing.
  void CutsceneEnd();
  bool InvokeMethod(std::string_view method, const std::string& argument) override;

 protected:
  void Awake() override;

 private:
  core::EventBus* _eventBus = nullptr;
};

}  // namespace tarnwell::cutscenes
