/*
 * Shows the price and number of a saved upgrade level and, on a click, trades money for the next
 * one. Start looks up the services and copies the upgrade table; until it has run, clicks do
 * nothing. A purchase then goes through a fixed order: check the level and the money, spend, raise
 * the level, post a request to the ECS world, redraw and report the funnel step.
 */
#include "presentation/ui/widgets/upgrade_item.h"

#include "core/config/game_config.h"
#include "core/data/player_save_data.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/upgrades_components.h"
#include "gameplay/monster/player_service.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/onboarding_funnel.h"

namespace tarnwell::ui {

using core::items::ItemType;
using Steps = analytics::FunnelStepsConstantsInitialOnboarding;

namespace {
std::string TypeText(core::configs::UpgradeType type) {
  // Relies on the type's JSON form being a string; nlohmann::json throws on get<std::string>() for
  // any other kind of value.
  return nlohmann::json(type).get<std::string>();
}
}  // namespace

void UpgradeItem::DeclareFields(engine::serial::Fields<UpgradeItem>& f) {
  f.Add("_upgradeType", &UpgradeItem::_upgradeType)
      .Add("_button", &UpgradeItem::_button)
      .Add("_header", &UpgradeItem::_header)
      .Add("_info", &UpgradeItem::_info)
      .Add("_price", &UpgradeItem::_price)
      .Add("_infoFormat", &UpgradeItem::_infoFormat);
}

void UpgradeItem::Start() {
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  _gameConfig = missing_.Service<core::configs::GameConfig>(*this, "GameConfig");
  _playerService = missing_.Service<player::PlayerService>(*this, "PlayerService");
  _itemsService = missing_.Service<core::items::ItemsService>(*this, "ItemsService");
  core::ServiceLocator::TryGet(_analyticsService);  // level test worlds run without analytics
  const auto* table = _gameConfig ? _gameConfig->upgradesConfig.Get(_upgradeType) : nullptr;
  // Without a config or a table of this type _levels stays empty, which leaves the price blank and
  // turns buying off.
  if (table) _levels = *table;
  if (_levels.empty()) {
    missing_.ReportOnce(*this, "_levels", "no upgrade table of type " + TypeText(_upgradeType));
  }
  // OnEnable can attach the click handler before Start has run, so this flag holds clicks back
  // until the lookups are done.
  started_ = true;
  UpdateVisuals();
}

void UpgradeItem::OnEnable() {
  if (_button) listener_ = _button->onClick.AddListener([this] { HandleButtonClick(); });
}

void UpgradeItem::OnDisable() {
  if (_button && listener_ != 0) _button->onClick.RemoveListener(listener_);
  listener_ = 0;
}

int UpgradeItem::GetCurrentLevel(UpgradeType type) {
  // Without a player record the level reads as 0, so the item still shows its first row.
  if (!_playerService || !_playerService->PlayerSaveData) return 0;
  auto& record = *_playerService->PlayerSaveData;
  const auto& data = record.Data();
  int level = 0;
  if (type == UpgradeType::Health) level = data.upgradeHealth;
  if (type == UpgradeType::Size) level = data.upgradeSize;
  if (type == UpgradeType::Speed) level = data.upgradeSpeed;
  record.SaveData();
  return level;
}

// Changes the record in memory without saving it. In a purchase the save comes from UpdateVisuals,
// whose read of the level goes through GetCurrentLevel; a caller that skips such a read must save
// the record itself.
void UpgradeItem::SetCurrentLevel(UpgradeType type, int level) {
  if (!_playerService || !_playerService->PlayerSaveData) return;
  auto& data = _playerService->PlayerSaveData->Data();
  if (type == UpgradeType::Health) data.upgradeHealth = level;
  if (type == UpgradeType::Size) data.upgradeSize = level;
  if (type == UpgradeType::Speed) data.upgradeSpeed = level;
}

int UpgradeItem::RowOf(int level) {
  if (_levels.empty()) return -1;
  const int last = static_cast<int>(_levels.size()) - 1;
  // With a table of 5 levels the rows are 0 to 4: a saved 3 gives row 3, a saved 7 gives row 4 and
  // a saved -2 gives row 0.
  if (level >= 0 && level <= last) return level;
  missing_.ReportOnce(*this, "level",
                      "saved " + TypeText(_upgradeType) + " level " + std::to_string(level) +
                          " is outside its table of " + std::to_string(_levels.size()) + " levels");
  return level < 0 ? 0 : last;
}

void UpgradeItem::UpdateVisuals() {
  const int level = GetCurrentLevel(_upgradeType);
  const int row = RowOf(level);
  // Row -1 means there is no table and must not be used as an index.
  SetPrice(row < 0 ? std::string() : std::to_string(_levels[row].cost));
  SetInfo(level);
}

void UpgradeItem::SetPrice(const std::string& price) {
  if (missing_.Require(static_cast<bool>(_price), *this, "_price")) _price->SetText(price);
}

void UpgradeItem::SetInfo(int level) {
  if (!missing_.Require(static_cast<bool>(_info), *this, "_info")) return;
  // Levels are stored from 0 and shown from 1, so a saved 0 reads as 1. Widening before the
  // addition keeps the largest int from overflowing.
  const std::int64_t shown = std::int64_t{level} + 1;
  auto text = engine::ui::TryFormat(_infoFormat, {shown});
  if (!text) {
    missing_.ReportOnce(*this, "_infoFormat", "_infoFormat '" + _infoFormat + "' does not parse");
    // A format that cannot be used still leaves the bare number on screen.
    text = std::to_string(shown);
  }
  _info->SetText(*text);
}

void UpgradeItem::HandleButtonClick() {
  if (!started_ || _levels.empty() || !_itemsService) return;
  const int level = GetCurrentLevel(_upgradeType);
  // A corrected row differs from the saved level, so a level outside the table can be shown but
  // not bought from. The last level has nothing after it: with 5 levels, level 3 can still buy
  // level 4, and level 4 stops here.
  if (RowOf(level) != level || level >= static_cast<int>(_levels.size()) - 1) return;
  // The row of the current level holds the price of leaving it, the same number UpdateVisuals
  // shows.
  const int cost = _levels[level].cost;
  if (!_itemsService->HasEnough(ItemType::Money, cost)) return;
  _itemsService->Spend(ItemType::Money, cost, core::items::EResourceChangePlacement::None, true);
  SetCurrentLevel(_upgradeType, level + 1);
  // The request travels on a new entity of its own. It is added after the level is raised, so
  // whoever handles it finds the new level in the record.
  if (_world) _world->GetPool<core::ecs::upgrades::UseUpgradesRequest>().Add(_world->NewEntity());
  UpdateVisuals();
  SendFunnelStep();
}

void UpgradeItem::SendFunnelStep() {
  if (!_analyticsService) return;
  const char* step = _upgradeType == UpgradeType::Health  ? Steps::D0202UpgradeHealth
                     : _upgradeType == UpgradeType::Size  ? Steps::D0203UpgradeHight
                     : _upgradeType == UpgradeType::Speed ? Steps::D0204UpgradeSpeed
                                                          : nullptr;
  // An upgrade type outside the three above has no step and sends nothing.
  if (step) analytics::SendOnboardingStep(*_analyticsService, step);
}

}  // namespace tarnwell::ui
