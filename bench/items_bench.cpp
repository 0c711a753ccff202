// Money is given whenever score turns into money, every frame while smashing: each Give saves
// the inventory into the in-memory settings store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "gameplay/items/items_service.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace {

using tarnwell::core::data::PlayerDataProvider;
using tarnwell::core::items::ItemsService;
using tarnwell::core::items::ItemType;

void BM_GiveMoneyWithSaving(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tarnwell_items_bench_" + std::to_string(::getpid()));
  engine::scene::SetLogEcho(false);
  {
    engine::scene::SettingsStore store(dir / "settings.json");
    PlayerDataProvider::SetInstance(
        std::make_unique<PlayerDataProvider>(store, "1.0", PlayerDataProvider::GameRecordTypes()));
    tarnwell::core::ServiceLocator::Reg(std::make_shared<tarnwell::analytics::AnalyticsTracker>(),
                                        true);
    ItemsService items({});
    items.Initialize();
    // A held inventory of a few types, as a player would have.
    for (const ItemType type : {ItemType::Ticket, ItemType::Grenade, ItemType::Pizza}) {
      items.Give(type, 3);
    }
    for (auto _ : state) items.Give(ItemType::Money, 1);
    PlayerDataProvider::SetInstance(nullptr);
    tarnwell::core::ServiceLocator::Clear();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GiveMoneyWithSaving);

}  // namespace

BENCHMARK_MAIN();
