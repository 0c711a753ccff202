#pragma once

#include <functional>
#include <memory>

#include "core/services/service_locator.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"

namespace tarnwell::ui_system {
class UIWindowsProvider;
}

namespace tarnwell::cutscenes {

class Cutscene;

// Plays cutscene templates: the cutscene window instead of the game's windows, a copy of the
// template in the scene until its timeline has ended, then the gameplay window again. One
// cutscene is tracked at a time; a later one replaces it.
class CutscenePlayer final : public core::IInitializableService {
 public:
  void Initialize() override;

  // The playing copy, or none when no template is given (then nothing is shown).
  engine::scene::Ref<Cutscene> Play(const engine::scene::Ref<Cutscene>& cutscenePrefab,
                                    std::function<void()> onComplete = {});
  // Ends once the copy has ended and the player has stopped; fails when nothing can be copied.
  engine::tasks::Task<> PlayAsync(engine::scene::Ref<Cutscene> cutscenePrefab);
  // Skips and removes the tracked cutscene, if any, and shows the gameplay window in any case.
  void Stop();
  void Skip();

  // Whether a cutscene is tracked as playing.
  bool IsPlaying() const;
  // Cutscenes started by Play or PlayAsync in this run.
  int PlayedCount() const { return played_; }

 private:
  engine::scene::Ref<Cutscene> Prepare(const engine::scene::Ref<Cutscene>& cutscenePrefab);
  // A cutscene that ended: the tracked one stops the player; one replaced meanwhile only goes.
  void Finished(const engine::scene::Ref<Cutscene>& instance);
  ui_system::UIWindowsProvider* Provider();

  engine::scene::Ref<ui_system::UIWindowsProvider> _windowsProvider;
  engine::scene::Ref<Cutscene> _playingCutscene;
  int played_ = 0;
  // Completions that outlive the player find it gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tarnwell::cutscenes
