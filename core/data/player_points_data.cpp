/*
 * Changes the points count, saves it on request, then calls the subscribers, so handlers run after
 * the record is updated.
 */
#include "core/data/player_points_data.h"

#include <algorithm>

namespace tarnwell::player::player_data {

void PlayerPointsData::GivePlayerPoints(int amount, bool autoSave) {
  Data().currentPlayerPointsCount += amount;
  if (autoSave) SaveData();
  Announce();
}

void PlayerPointsData::SpendPlayerPoints(int amount, bool save) {
  // Spending 30 from 20 leaves 0 and reports no shortfall.
  Data().currentPlayerPointsCount = std::max(0, Data().currentPlayerPointsCount - amount);
  if (save) SaveData();
  Announce();
}

int PlayerPointsData::SubscribePlayerPointsCountUpdated(Handler handler) {
  handlers_.emplace_back(nextSubscription_, std::move(handler));
  return nextSubscription_++;
}

void PlayerPointsData::UnsubscribePlayerPointsCountUpdated(int subscription) {
  std::erase_if(handlers_, [&](const auto& h) { return h.first == subscription; });
}

void PlayerPointsData::Announce() {
  // Iterates over a copy because a handler may subscribe or unsubscribe, which would invalidate
  // iterators into handlers_.
  const auto snapshot = handlers_;
  const int count = Data().currentPlayerPointsCount;
  for (const auto& [id, handler] : snapshot) {
    // Skips a handler that an earlier one removed during this round.
    const bool stillSubscribed = std::any_of(handlers_.begin(), handlers_.end(),
                                             [&](const auto& h) { return h.first == id; });
    if (stillSubscribed) handler(count);
  }
}

}  // namespace tarnwell::player::player_data
