#pragma once

#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Text;
}
namespace tarnwell::player {
class PlayerService;
}

namespace tarnwell::ui {

// The label of a level-locked interaction point: after how many levels it opens. Rewritten only
// when the player's level differs from the one last shown.
class LevelRestrictedPanel final : public engine::scene::Behaviour {
 public:
  static constexpr const char* kFormat = "will be available after {0} levels";

  void UpdateUi(int requiredLevel);

  static void DeclareFields(engine::serial::Fields<LevelRestrictedPanel>& fields);

 protected:
  void Awake() override;

 private:
  engine::scene::Ref<engine::ui::Text> text;
  player::PlayerService* _playerService = nullptr;
  int _playerLevel = -1;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
