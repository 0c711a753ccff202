#pragma once

#include <string>
#include <vector>

#include "core/config/upgrades_config.h"
#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::ecs {
class EcsWorld;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace quillast::analytics {
class AnalyticsService;
}
namespace tarnwell::core::configs {
struct GameConfig;
}
namespace tarnwell::core::items {
class ItemsService;
}
namespace tarnwell::player {
class PlayerService;
}

namespace tarnwell::ui {

// One upgrade button (health, size or speed) that buys the next level of its table for money.
// The level lives in the saved player record; every read of it saves the record.
class UpgradeItem final : public engine::scene::Behaviour {
 public:
  using UpgradeType = core::configs::UpgradeType;

  void HandleButtonClick();
  void UpdateVisuals();
  int GetCurrentLevel(UpgradeType type);
  void SetCurrentLevel(UpgradeType type, int level);

  static void DeclareFields(engine::serial::Fields<UpgradeItem>& fields);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The table row to read for a saved level: itself inside the table, else the nearest end
  // (with one error); -1 without a table.
  int RowOf(int level);
  void SetPrice(const std::string& price);
  void SetInfo(int level);
  void SendFunnelStep();

  UpgradeType _upgradeType = UpgradeType::Undefined;
  engine::scene::Ref<engine::ui::Button> _button;
  engine::scene::Ref<engine::ui::Text> _header, _info, _price;
  std::string _infoFormat;
  engine::ecs::EcsWorld* _world = nullptr;
  core::configs::GameConfig* _gameConfig = nullptr;
  player::PlayerService* _playerService = nullptr;
  core::items::ItemsService* _itemsService = nullptr;
  quillast::analytics::AnalyticsService* _analyticsService = nullptr;
  std::vector<core::configs::UpgradeData> _levels;
  bool started_ = false;
  int listener_ = 0;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
