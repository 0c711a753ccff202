/*
 * Writes how many levels the player still lacks, each time UpdateUi finds a new player level in
 * the save data.
 */
#include "presentation/ui/hud/level_restricted_panel.h"

#include "core/data/player_save_data.h"
#include "engine/serial/fields.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"
#include "gameplay/monster/player_service.h"

namespace tarnwell::ui {

void LevelRestrictedPanel::DeclareFields(engine::serial::Fields<LevelRestrictedPanel>& f) {
  f.Add("text", &LevelRestrictedPanel::text);
}

void LevelRestrictedPanel::Awake() {
  _playerService = missing_.Service<player::PlayerService>(*this, "PlayerService");
}

void LevelRestrictedPanel::UpdateUi(int requiredLevel) {
  if (!_playerService || !_playerService->PlayerSaveData) return;
  const int level = _playerService->PlayerSaveData->Data().level;
  if (level == _playerLevel) return;
  _playerLevel = level;
  if (!missing_.Require(static_cast<bool>(text), *this, "text")) return;
  // A required level of 10 at player level 7 shows 3. Widening to 64 bits first keeps the
  // subtraction from overflowing an int.
  text->SetText(engine::ui::TryFormat(kFormat, {std::int64_t{requiredLevel} - level}).value_or(""));
}

}  // namespace tarnwell::ui
