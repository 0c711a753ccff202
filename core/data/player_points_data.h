#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/data/player_data.h"

namespace tarnwell::player::player_data {

struct PlayerPointsContent {
  int currentPlayerPointsCount = 0;
};
TARNWELL_PLAYER_DATA_CONTENT(PlayerPointsContent, currentPlayerPointsCount)

class PlayerPointsData : public core::data::PlayerDataBase<PlayerPointsContent, PlayerPointsData> {
 public:
  static constexpr const char* kTypeName = "PlayerPointsData";
  using Handler = std::function<void(int)>;

  int CurrentPlayerPointsCount() { return Data().currentPlayerPointsCount; }
  // Adds without bound, saves when asked, then announces the new count.
  void GivePlayerPoints(int amount, bool autoSave);
  // Subtracts but never below 0, saves when asked, then announces the new count.
  void SpendPlayerPoints(int amount, bool save);

  // Handlers may subscribe or unsubscribe while the event fires; changes apply to the next one.
  int SubscribePlayerPointsCountUpdated(Handler handler);
  void UnsubscribePlayerPointsCountUpdated(int subscription);

 private:
  void Announce();
  std::vector<std::pair<int, Handler>> handlers_;
  int nextSubscription_ = 1;
};

}  // namespace tarnwell::player::player_data
