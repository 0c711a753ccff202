/*
 * Drives ItemsService over a fresh settings store and compares what a change leaves behind: the
 * counts in memory, the stored JSON text, the ItemsCountChanged calls and the analytics lines in
 * the log. The fixture registers an AnalyticsTracker before it creates and initialises the
 * service, so money changes can be reported. Tests either call the service directly or plant
 * inventory text with Store and have it loaded. The base fixture sorts log messages into infos_
 * and errors_, and both keep growing through a test until it clears them.
 */
#include "gameplay/items/items_service.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/items/player_items_data.h"
#include "items_fixture.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace {

using tarnwell::analytics::AnalyticsTracker;
using tarnwell::core::ServiceLocator;
using tarnwell::core::items::EResourceChangePlacement;
using tarnwell::core::items::ItemDef;
using tarnwell::core::items::ItemsService;
using tarnwell::core::items::ItemType;
using tarnwell::core::items::PlayerItemsData;

// Settings key that holds the inventory as JSON text. Tests read and write it directly, so they
// can check what was saved without going through the service.
constexpr const char* kKey = "PlayerData_PlayerItemsData";

class ItemsServiceTest : public tarnwell::testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    // Must run first: it clears the service locator, so a tracker registered earlier would be
    // lost, and it opens the store and provider that the inventory is loaded from and saved to.
    PlayerDataFixture::SetUp();
    ServiceLocator::Reg(std::make_shared<AnalyticsTracker>());
    Make();
  }
  // Builds an initialised service without item definitions and records its announcements in
  // raised_. It is called again after ReopenFromDisk; raised_ is not cleared here, so earlier
  // announcements stay in it.
  void Make() {
    service_ = std::make_unique<ItemsService>(std::vector<ItemDef>{});
    service_->Initialize();
    service_->ItemsCountChanged.Subscribe(
        [this](ItemType type, int count) { raised_.emplace_back(type, count); });
  }
  // Sets the inventory as stored text and reads it like a start of the game would.
  void Store(const std::string& text) {
    // Writing the text alone leaves the items in memory as they were. LoadData then replaces them,
    // which is why a table row that starts from "{}" sees nothing of the row before it.
    store_->SetString(kKey, text);
    service_->Data().LoadData();
  }
  std::string Stored() const { return store_->GetString(kKey); }
  // Keeps the log lines that carry the tracker's tag, in the order they were logged, so other
  // plain log messages don't disturb the exact comparisons.
  std::vector<std::string> Analytics() const {
    std::vector<std::string> lines;
    for (const auto& line : infos_) {
      if (line.find("[Analytics]") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  std::unique_ptr<ItemsService> service_;
  // Type and count of each announced change, in order. The count is the total after the change,
  // not the difference: giving 3 tickets to a holder of 1 records 4.
  std::vector<std::pair<ItemType, int>> raised_;
};

using Raised = std::vector<std::pair<ItemType, int>>;

// Expected line for gained money. The number labelled "total" is the count before the change, so a
// first give of 5 reads "Income: 5, total: 0".
std::string Income(int amount, int before, const std::string& placement = "") {
  return AnalyticsTracker::FormatLine("SoftIncome", "Income: " + std::to_string(amount) +
                                                        ", total: " + std::to_string(before) +
                                                        ", placement: " + placement);
}
// Expected line for spent money. Spend reports the amount asked for, not the amount taken:
// spending 10 out of 4 reads "Outcome: 10, total: 4".
std::string Outcome(int amount, int before, const std::string& placement = "") {
  return AnalyticsTracker::FormatLine("SoftOutcome", "Outcome: " + std::to_string(amount) +
                                                         ", total: " + std::to_string(before) +
                                                         ", placement: " + placement);
}

TEST_F(ItemsServiceTest, GiveCreatesANewEntrySavesReportsAndRaises) {
  service_->Give(ItemType::Money, 5);
  // The key "0" is the number of ItemType::Money. The text is compared exactly, so field order and
  // the absence of spaces are part of the expectation.
  EXPECT_EQ(Stored(), R"({"ItemsAmount":{"0":{"count":5,"isNew":true}}})");
  EXPECT_EQ(Analytics(), std::vector<std::string>{Income(5, 0)});
  EXPECT_EQ(raised_, (Raised{{ItemType::Money, 5}}));
  // Income builds its line with the tracker's own formatter, so only this literal pins the markup,
  // including the space left after an empty placement.
  EXPECT_EQ(Analytics()[0],
            "<color=blue>[Analytics]</color> <b>SoftIncome</b>. Income: 5, total: 0, placement: ");
}

TEST_F(ItemsServiceTest, GiveOfNothingOrLessChangesNothing) {
  service_->Give(ItemType::Money, 0);
  service_->Give(ItemType::Money, -3);
  // The missing key shows that no save took place, not even one of an empty inventory.
  EXPECT_FALSE(store_->HasKey(kKey));
  EXPECT_TRUE(raised_.empty());
  EXPECT_TRUE(Analytics().empty());
  EXPECT_EQ(service_->GetAmount(ItemType::Money), 0);
}

// Each row loads an inventory, makes one call and checks the result. TrySpend refuses when too
// little is held, while Spend takes what there is and stops at zero. An entry with a count of 0
// differs from no entry: Spend still announces and reports the first but is silent about the
// second. Ticket rows that change a count expect no analytics line, where the Money rows do.
TEST_F(ItemsServiceTest, ChangesAsTheTableSays) {
  struct Case {
    const char* name;
    const char* stored;  // inventory before
    // Runs under the row's trace, so an expectation that fails inside it is reported with the
    // row's name.
    std::function<void(ItemsService&)> act;
    const char* after;  // inventory after
    Raised raised;
    std::vector<std::string> analytics;
  };
  const std::vector<Case> cases = {
      {"try-spend without an entry",
       "{}",
       [](ItemsService& s) { EXPECT_FALSE(s.TrySpend(ItemType::Ticket, 1)); },
       "{}",
       {},
       {}},
      {"try-spend the last ticket",
       R"({"3":{"count":1,"isNew":true}})",
       [](ItemsService& s) { EXPECT_TRUE(s.TrySpend(ItemType::Ticket, 1)); },
       R"({"3":{"count":0,"isNew":true}})",
       {{ItemType::Ticket, 0}},
       {}},
      {"try-spend more than held",
       R"({"0":{"count":4,"isNew":false}})",
       [](ItemsService& s) { EXPECT_FALSE(s.TrySpend(ItemType::Money, 5)); },
       R"({"0":{"count":4,"isNew":false}})",
       {},
       {}},
      {"spend past the count",
       R"({"0":{"count":4,"isNew":false}})",
       [](ItemsService& s) { s.Spend(ItemType::Money, 10, EResourceChangePlacement::Cheats); },
       R"({"0":{"count":0,"isNew":false}})",
       {{ItemType::Money, 0}},
       {Outcome(10, 4, "cheats")}},
      {"spend of a held type with nothing left",
       R"({"0":{"count":0,"isNew":false}})",
       [](ItemsService& s) { s.Spend(ItemType::Money, 2); },
       R"({"0":{"count":0,"isNew":false}})",
       {{ItemType::Money, 0}},
       {Outcome(2, 0)}},
      {"spend without an entry",
       "{}",
       [](ItemsService& s) { s.Spend(ItemType::Money, 2); },
       "{}",
       {},
       {}},
      {"set-amount down",
       R"({"0":{"count":10,"isNew":false}})",
       [](ItemsService& s) { s.SetAmount(ItemType::Money, 7); },
       R"({"0":{"count":7,"isNew":false}})",
       {{ItemType::Money, 7}},
       {Outcome(3, 10)}},
      {"set-amount equal",
       R"({"0":{"count":7,"isNew":false}})",
       [](ItemsService& s) { s.SetAmount(ItemType::Money, 7); },
       R"({"0":{"count":7,"isNew":false}})",
       {},
       {}},
      {"set-amount up",
       R"({"0":{"count":2,"isNew":false}})",
       [](ItemsService& s) {
         // Going from 2 to 7 is reported as an income of 5, the difference, next to the old count
         // of 2.
         s.SetAmount(ItemType::Money, 7, EResourceChangePlacement::AdsRefill);
       },
       R"({"0":{"count":7,"isNew":false}})",
       {{ItemType::Money, 7}},
       {Income(5, 2, "ads_refill")}},
      {"give keeps a cleared isNew",
       R"({"3":{"count":1,"isNew":false}})",
       [](ItemsService& s) { s.Give(ItemType::Ticket, 3, EResourceChangePlacement::RobObject); },
       R"({"3":{"count":4,"isNew":false}})",
       {{ItemType::Ticket, 4}},
       {}},
      {"give of a placement",
       "{}",
       [](ItemsService& s) { s.Give(ItemType::Money, 8, EResourceChangePlacement::DeadDrop); },
       R"({"0":{"count":8,"isNew":true}})",
       {{ItemType::Money, 8}},
       {Income(8, 0, "dead_drop")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store(std::string(R"({"ItemsAmount":)") + c.stored + "}");
    // The rows share one service and one log, so what earlier rows announced and logged is dropped
    // after loading and just before the call under test.
    raised_.clear();
    infos_.clear();
    c.act(*service_);
    // Compares the items in memory, not the stored text. Both sides are parsed, so key order and
    // spacing don't matter.
    EXPECT_EQ(nlohmann::json::parse(ItemsAmountToJson(service_->Data().Items()).dump()),
              nlohmann::json::parse(c.after));
    EXPECT_EQ(raised_, c.raised);
    EXPECT_EQ(Analytics(), c.analytics);
  }
}

TEST_F(ItemsServiceTest, AChangeWithoutSavingStaysInMemory) {
  service_->Give(ItemType::Money, 5);
  // Without the automatic save, memory moves on to 5 + 3 = 8 while the store keeps the 5 written
  // by the first give.
  service_->Give(ItemType::Money, 3, EResourceChangePlacement::None, /*autoSave=*/false);
  EXPECT_EQ(service_->GetAmount(ItemType::Money), 8);
  EXPECT_EQ(Stored(), R"({"ItemsAmount":{"0":{"count":5,"isNew":true}}})");
}

// A negative spend is refused rather than turned into a gain: taking -5 from 4 would otherwise
// leave 9. Spend and TrySpend each log one message, which makes the two errors expected below.
TEST_F(ItemsServiceTest, NegativeSpendsChangeNothingAndNameTypeAndAmount) {
  Store(R"({"ItemsAmount":{"0":{"count":4,"isNew":false}}})");
  service_->Spend(ItemType::Money, -5);
  EXPECT_FALSE(service_->TrySpend(ItemType::Money, -5));
  EXPECT_EQ(service_->GetAmount(ItemType::Money), 4);
  EXPECT_TRUE(raised_.empty());
  EXPECT_TRUE(Analytics().empty());
  ASSERT_EQ(errors_.size(), 2u);
  for (const auto& error : errors_) {
    EXPECT_NE(error.find("-5 Money"), std::string::npos) << error;
  }
}

// 2147483600 + 100 would pass INT_MAX, 2147483647, so the count stops there. The income line
// reports the 47 that fitted, while the logged message names the 100 that was asked for.
TEST_F(ItemsServiceTest, ACountStopsAtTheLargestInt) {
  Store(R"({"ItemsAmount":{"0":{"count":2147483600,"isNew":false}}})");
  service_->Give(ItemType::Money, 100);
  EXPECT_EQ(service_->GetAmount(ItemType::Money), INT_MAX);
  EXPECT_EQ(raised_, (Raised{{ItemType::Money, INT_MAX}}));
  EXPECT_EQ(Analytics(), std::vector<std::string>{Income(47, 2147483600)});
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("100 Money"), std::string::npos) << errors_[0];
  raised_.clear();
  // At the limit nothing can be added, so the count stays as it is and no announcement is made.
  service_->Give(ItemType::Money, 1);
  EXPECT_EQ(service_->GetAmount(ItemType::Money), INT_MAX);
  EXPECT_TRUE(raised_.empty());
}

// Amounts of 0 and -1 would be met by a count of zero, yet the answer is false as long as the type
// has no entry.
TEST_F(ItemsServiceTest, HasEnoughNeedsAnEntry) {
  EXPECT_FALSE(service_->HasEnough(ItemType::Ticket, 0));
  EXPECT_FALSE(service_->HasEnough(ItemType::Ticket, -1));
  service_->Give(ItemType::Ticket, 1);
  EXPECT_TRUE(service_->HasEnough(ItemType::Ticket, 1));
  EXPECT_FALSE(service_->HasEnough(ItemType::Ticket, 2));
}

TEST_F(ItemsServiceTest, TryFindItemDefTakesTheFirstDefinition) {
  ItemDef first;
  first.ItemType = ItemType::Ticket;
  first.title = "first";
  ItemDef second = first;
  second.title = "second";
  // Two definitions share the type Ticket, so the result shows that the list is searched from the
  // front; the default definition ahead of them is passed over.
  ItemsService service({ItemDef{}, first, second});
  ItemDef found;
  EXPECT_TRUE(service.TryFindItemDef(ItemType::Ticket, found));
  EXPECT_EQ(found.title, "first");
  // A stale title makes the miss visible: the failed lookup has to clear it, so a caller cannot
  // take an earlier result for a new one.
  found.title = "left over";
  EXPECT_FALSE(service.TryFindItemDef(ItemType::Pizza, found));
  EXPECT_EQ(found.title, "");
}

TEST_F(ItemsServiceTest, ItemDataIsSharedWithCallers) {
  service_->Give(ItemType::Ticket, 2);
  // This is a shared handle to the entry itself. With a copy, clearing isNew would not reach the
  // text that SaveData writes.
  auto item = service_->Data().Items().at(ItemType::Ticket);
  item->isNew = false;
  service_->Data().SaveData();
  EXPECT_EQ(Stored(), R"({"ItemsAmount":{"3":{"count":2,"isNew":false}}})");
}

TEST_F(ItemsServiceTest, MoneyBeforeInitialisationIsSavedAndAnnouncedButNotReported) {
  // A second service that never gets Initialize. Its changes are counted, saved and announced as
  // usual, but each money change logs a warning in place of an analytics line.
  ItemsService early({});
  Raised raised;
  early.ItemsCountChanged.Subscribe([&](ItemType t, int c) { raised.emplace_back(t, c); });
  early.Give(ItemType::Money, 5);
  early.Spend(ItemType::Money, 1);
  EXPECT_EQ(early.GetAmount(ItemType::Money), 4);
  EXPECT_EQ(Stored(), R"({"ItemsAmount":{"0":{"count":4,"isNew":true}}})");
  EXPECT_EQ(raised, (Raised{{ItemType::Money, 5}, {ItemType::Money, 4}}));
  EXPECT_TRUE(Analytics().empty());
  EXPECT_EQ(errors_.size(), 2u) << "one warning per unreported change";
}

TEST_F(ItemsServiceTest, AnInventoryIsReadBackFromTheSettingsFile) {
  service_->Give(ItemType::Money, 25);
  service_->Give(ItemType::Ticket, 2);
  service_->Data().Items().at(ItemType::Money)->isNew = false;
  service_->Data().SaveData();
  ReopenFromDisk();
  // Reopening destroyed the store and provider that the previous service worked over, so a new
  // service is needed before any amount is read.
  Make();
  EXPECT_EQ(service_->GetAmount(ItemType::Money), 25);
  EXPECT_EQ(service_->GetAmount(ItemType::Ticket), 2);
  // One flag was cleared and the other left set, so the pair shows that isNew is read back for
  // each item and not given one default.
  EXPECT_FALSE(service_->Data().Items().at(ItemType::Money)->isNew);
  EXPECT_TRUE(service_->Data().Items().at(ItemType::Ticket)->isNew);
}

// The texts are broken in four ways: a key that is not a number, a count beyond the range of int,
// a fractional count and an entry that is not an object. Each load has to leave no money, log a
// single message naming the broken part and keep the stored text.
TEST_F(ItemsServiceTest, ADamagedInventoryIsReportedAndKeptInTheStore) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"ItemsAmount":{"coins":{"count":3}}})", "coins"},
      {R"({"ItemsAmount":{"0":{"count":3000000000}}})", "3000000000"},
      {R"({"ItemsAmount":{"0":{"count":2.5}}})", "2.5"},
      {R"({"ItemsAmount":{"3":7}})", "\"3\""},
  };
  for (const auto& [damaged, named] : cases) {
    SCOPED_TRACE(damaged);
    errors_.clear();
    store_->SetString(kKey, damaged);
    service_->Data().LoadData();
    EXPECT_EQ(service_->GetAmount(ItemType::Money), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(named), std::string::npos) << errors_[0];
    // Comes after both the load and the read of an amount, so it shows that neither wrote an empty
    // inventory over the damaged text.
    EXPECT_EQ(Stored(), damaged);
  }
}

}  // namespace

namespace {

// The cast makes a value that has no name, and the result falls back to its decimal digits instead
// of an empty text.
TEST(ItemTypeName, ATypeWithoutANameReadsAsItsNumber) {
  EXPECT_EQ(tarnwell::core::items::ItemTypeName(ItemType::DeckOfCards), "DeckOfCards");
  EXPECT_EQ(tarnwell::core::items::ItemTypeName(static_cast<ItemType>(55)), "55");
}

}  // namespace
