/*
 * Exercises the widgets that show or spend what the player owns, together with the services behind
 * them. A purchase is followed all the way: the click takes money and raises the saved level, the
 * ECS system then changes the live player, analytics receives a funnel step, and the store gives
 * the result back after a reopening. The other widgets are built from bare objects, the fixture
 * HUD or a prefab, fed with item changes, events or direct calls, and checked by their text,
 * sprite or tween. Config tables and saved levels must be in place before an upgrade item is
 * created.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "core/base/progress.h"
#include "core/event_bus/bus_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "gameplay/items/drop_components.h"
#include "gameplay/items/player_items_data.h"
#include "gameplay/items/upgrades_components.h"
#include "gameplay/items/upgrades_system.h"
#include "presentation/ui/ui_buttons.h"
#include "presentation/ui/widgets/player_points_ui_panel.h"
#include "presentation/ui/widgets/start_game_panel.h"
#include "presentation/ui/widgets/string_to_sprite_binding.h"
#include "presentation/ui/widgets/upgrade_item.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "tests/presentation/ui/hud_test_fixture.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace tarnwell::ui {
namespace {

namespace qa = quillast::analytics;
using core::configs::UpgradeType;
using core::ecs::health::HealthComp;
using core::items::ItemType;
using core::player_data::PlayerSaveData;
using engine::scene::Ref;
using engine::ui::Text;
using Steps = analytics::FunnelStepsConstantsInitialOnboarding;

class ItemWidgets : public testing::HudFixture {
 protected:
  // Upgrade tables by type; a type left out has none.
  void Tables(const std::map<UpgradeType, std::string>& csv) {
    // Emptied first, so a test that calls this in a loop does not keep the tables of the row
    // before.
    config_->upgradesConfig.upgrades.clear();
    for (const auto& [type, text] : csv) {
      // The type's number follows the 8 characters of "Configs/". The loader below cuts it off
      // again with substr(8) to find the CSV text of that type.
      config_->upgradesConfig.upgrades.push_back({type, "Configs/" + std::to_string(int(type))});
    }
    // csv is captured by copy, so the loader does not depend on the caller's map staying alive.
    // at() would throw for a type that was not given, but the list above holds just the given
    // ones.
    config_->upgradesConfig.Init([csv](const std::string& path) {
      return csv.at(static_cast<UpgradeType>(std::stoi(path.substr(8))));
    });
  }
  // Makes a new item from the health upgrade prefab. Its labels are ready on return, because the
  // frame ticked here lets it start.
  Ref<UpgradeItem> NewUpgradeItem() {
    auto prefab = world_->GetResources().Load<engine::scene::GameObject>("UI/UpgradeHealth");
    auto item = engine::scene::Instantiate(prefab)->GetComponent<UpgradeItem>();
    Frames(1);  // started
    return item;
  }
  // The child must exist and carry a Text, since neither step is checked for null.
  static std::string TextOf(const Ref<UpgradeItem>& item, const char* child) {
    return item->GetTransform().Find(child)->GetGameObject().GetComponent<Text>()->GetText();
  }
  // Invokes the button's event directly, so no pointer position or hit test takes part.
  static void Click(const Ref<UpgradeItem>& item) {
    item->GetGameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
  }
  int Money() const { return items_->GetAmount(ItemType::Money); }
  // Reads the record in memory, which can be ahead of what the store holds.
  int SavedHealthLevel() const { return player_->PlayerSaveData->Data().upgradeHealth; }
};

// Follows the money through the table: 150 - 100 leaves 50, the next price of 250 is refused, 1000
// more makes 1050, and 1050 - 250 leaves 800. The click itself changes the money and the saved
// level, while the live player's health waits for the next Run of the upgrades system.
TEST_F(ItemWidgets, AnUpgradeIsBoughtAppliedAndSaved) {
  Tables({{UpgradeType::Health, "level,value,cost\n0,100,100\n1,150,250\n2,200,0\n"},
          {UpgradeType::Size, "level,value,cost\n0,0,0\n"},
          {UpgradeType::Speed, "level,value,cost\n0,1,0\n"}});
  // The analytics service with a back-end that records what it is sent.
  qa::EventsContainer table;
  table.eventProfiles.push_back(analytics_test::Profile(
      analytics::EventsIds::Funnel, {"funnel_id", "step_id", "index"}, {}, qa::EventType::Funnel));
  table.usedEvents.push_back({analytics::EventsIds::Funnel});
  const std::vector<std::string> steps{Steps::D0202UpgradeHealth, Steps::D0203UpgradeHight,
                                       Steps::D0204UpgradeSpeed};
  const std::vector<std::string> indexes{"1", "2", "3"};
  // The profile receives the addresses of the two vectors, so they are locals of the whole test
  // and not temporaries.
  table.funnelProfiles.emplace_back(analytics::FunnelsIds::InitialOnboarding, &steps, &indexes);
  auto backend = std::make_shared<analytics_test::RecordingBackend>();
  auto service = std::make_shared<qa::AnalyticsService>(&table, nullptr, *store_);
  service->RegisterAnalyticsProvider(backend);
  quillast::base::Progress progress;
  auto init = service->Initialize(progress);
  ASSERT_EQ(analytics_test::FailureOf(init), "");
  // Registered before the item is created and clicked, so the purchase can find the service in the
  // locator.
  core::ServiceLocator::Reg(service);

  engine::ecs::EcsSystems systems(*ecs_);
  systems.Add<core::ecs::upgrades::UpgradesSystem>().Inject(config_.get(), player_.get(),
                                                            bus_.get());
  systems.Init();
  const int player = NewPlayer(100, 100);
  systems.Run();
  // No size system is added to these systems, so the test empties this pool by hand after a Run.
  ecs_->GetPool<core::ecs::vulkrag::ChangeSizeLevelComp>().DelAll();  // the size system's part

  items_->Give(ItemType::Money, 150);
  auto item = NewUpgradeItem();
  EXPECT_EQ(TextOf(item, "Price"), "100");
  EXPECT_EQ(TextOf(item, "Info"), "Level 1");
  Click(item);
  EXPECT_EQ(Money(), 50);
  EXPECT_EQ(SavedHealthLevel(), 1);
  EXPECT_EQ(TextOf(item, "Price"), "250");
  EXPECT_EQ(TextOf(item, "Info"), "Level 2");
  // Level 1 of the table has the value 150. The maximum rises from 100 to it, and the current
  // health, which was full, rises as well.
  systems.Run();
  EXPECT_FLOAT_EQ(Get<HealthComp>(player).MaxHealth, 150.0f);
  EXPECT_FLOAT_EQ(Get<HealthComp>(player).Health, 150.0f);
  ecs_->GetPool<core::ecs::vulkrag::ChangeSizeLevelComp>().DelAll();

  int stepsSent = 0;
  for (const auto& event : backend->events) {
    // Find gives null for an event without a step_id, so the pointer is tested before the value is
    // read.
    const auto* step = event->Parameters().Find("step_id");
    stepsSent += step && std::get<std::string>(*step) == Steps::D0202UpgradeHealth;
  }
  EXPECT_EQ(stepsSent, 1);
  EXPECT_FALSE(core::data::PlayerDataProvider::Instance()
                   .GetPlayerDataByType<analytics::AnalyticsPlayerData>()
                   .HasFunnelSentEvent(Steps::D0202UpgradeHealth))
      << "sent, not recorded";

  Click(item);
  EXPECT_EQ(Money(), 50) << "too little money";
  items_->Give(ItemType::Money, 1000);
  Click(item);
  EXPECT_EQ(Money(), 800);
  EXPECT_EQ(TextOf(item, "Price"), "0");
  // The last row costs 0, which the player could pay. The end of the table has to stop this click,
  // not the price.
  Click(item);
  EXPECT_EQ(Money(), 800) << "the last level is reached";
  EXPECT_EQ(SavedHealthLevel(), 2);
  systems.Destroy();

  // What a later start reads back.
  CloseWorld();
  // World and services are dropped before the reopening, so the values below come from the store
  // and not from objects still in memory. TearDown calls CloseWorld a second time, which then
  // finds the world already reset.
  core::ServiceLocator::Clear();
  ReopenFromDisk();
  auto& provider = core::data::PlayerDataProvider::Instance();
  EXPECT_EQ(provider.GetPlayerDataByType<PlayerSaveData>().Data().upgradeHealth, 2);
  // A new service with no item definitions still reports the saved amount.
  EXPECT_EQ(core::items::ItemsService({}).GetAmount(ItemType::Money), 800);
}

// SetCurrentLevel changes the record in memory alone, and GetCurrentLevel writes the whole record
// to the store. Code that sets a level and relies on it being stored needs a read or another save
// afterwards.
TEST_F(ItemWidgets, ReadingALevelSavesTheRecordWritingOneDoesNot) {
  Tables({{UpgradeType::Size, "level,value,cost\n0,0,10\n1,1,0\n"}});
  auto item = NewUpgradeItem();
  // A lambda, because the stored text has to be fetched again after each step.
  const auto stored = [&] { return store_->GetString("PlayerData_PlayerSaveData"); };
  item->SetCurrentLevel(UpgradeType::Size, 4);
  // Undefined has no level of its own: the 9 is ignored, and reading it back below gives 0.
  item->SetCurrentLevel(UpgradeType::Undefined, 9);
  EXPECT_EQ(stored().find("\"upgradeSize\":4"), std::string::npos);
  // Asking for the Speed level also writes out the Size level set above, as the next check shows.
  EXPECT_EQ(item->GetCurrentLevel(UpgradeType::Speed), 0);
  EXPECT_NE(stored().find("\"upgradeSize\":4"), std::string::npos);
  EXPECT_EQ(item->GetCurrentLevel(UpgradeType::Size), 4);
  EXPECT_EQ(item->GetCurrentLevel(UpgradeType::Undefined), 0);
}

// A level outside the table is clamped for the price label and left as it is in the record. With
// three rows, level 5 shows the last price, 0, and level -2 the first, 100. Without a table, or
// with a header alone, the price stays empty. In all these cases a click buys nothing.
TEST_F(ItemWidgets, ABrokenTableOrSavedLevelNeverReadsOutOfBounds) {
  struct Row {
    const char* name;
    std::map<UpgradeType, std::string> tables;
    int saved;
    const char* price;
    const char* error;
  };
  const std::string three = "level,value,cost\n0,100,100\n1,150,250\n2,200,0\n";
  const Row rows[] = {
      {"no table", {}, 0, "", "no upgrade table of type Health"},
      {"empty table",
       {{UpgradeType::Health, "level,value,cost\n"}},
       0,
       "",
       "no upgrade table of type Health"},
      {"past the end",
       {{UpgradeType::Health, three}},
       5,
       "0",
       "saved Health level 5 is outside its table of 3 levels"},
      {"negative",
       {{UpgradeType::Health, three}},
       -2,
       "100",
       "saved Health level -2 is outside its table of 3 levels"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Tables(row.tables);
    player_->PlayerSaveData->Data().upgradeHealth = row.saved;
    // Enough for every price in the table, so a click that changes nothing was not refused for
    // lack of money.
    items_->SetAmount(ItemType::Money, 1000);
    errors_.clear();
    auto item = NewUpgradeItem();
    EXPECT_EQ(TextOf(item, "Price"), row.price);
    Click(item);
    Click(item);
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(SavedHealthLevel(), row.saved) << "never rewritten";
    EXPECT_EQ(ecs_->GetPool<core::ecs::upgrades::UseUpgradesRequest>().GetCount(), 0);
    // The start and two clicks together log one error, so the problem is not repeated on each use.
    // The assertion is fatal because errors_[0] is read next.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(row.error), std::string::npos) << errors_[0];
    // Removed at once, so the item of this row is gone before the next row replaces the tables and
    // the saved level.
    engine::scene::Object::DestroyImmediate(Ref<engine::scene::GameObject>(&item->GetGameObject()));
  }
}

TEST_F(ItemWidgets, AnInfoFormatThatDoesNotParseShowsTheNumberAlone) {
  Tables({{UpgradeType::Health, "level,value,cost\n0,100,100\n1,150,0\n"}});
  auto prefab = world_->GetResources().Load<engine::scene::GameObject>("UI/UpgradeHealth");
  // The format is changed on a copy, which leaves the loaded prefab with its own.
  auto copy = world_->CopyAsTemplate(*prefab);
  Set(*copy->GetComponent<UpgradeItem>(), "UpgradeItem", {{"_infoFormat", "Level {one}"}});
  errors_.clear();
  auto item = engine::scene::Instantiate(copy)->GetComponent<UpgradeItem>();
  Frames(1);
  // A second refresh with the same broken format must not log a second error.
  item->UpdateVisuals();
  EXPECT_EQ(TextOf(item, "Info"), "1");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("_infoFormat 'Level {one}' does not parse"), std::string::npos);
}

// Groups of three are counted from the right and the sign is not a digit: -1234 becomes "-1 234",
// and -5 gets no space.
TEST_F(ItemWidgets, CountersGroupDigitsWithSpaces) {
  const std::pair<std::int64_t, const char*> rows[] = {{0, "0"},
                                                       {999, "999"},
                                                       {1000, "1 000"},
                                                       {12500, "12 500"},
                                                       {INT32_MAX, "2 147 483 647"},
                                                       {-1234, "-1 234"},
                                                       {-5, "-5"}};
  for (auto [value, text] : rows) EXPECT_EQ(PlayerPointsUIPanel::FormatPoints(value), text);
}

TEST_F(ItemWidgets, ACounterFollowsItsTypeOrWaitsForUpdateValue) {
  for (const bool autoUpdate : {true, false}) {
    SCOPED_TRACE(autoUpdate);
    auto go = NewObject("Counter");
    auto text = go->AddComponent<Text>();
    // A marker the counter would not write itself, so a text still at "-" proves that it has not
    // been updated.
    text->SetText("-");
    auto flash = go->AddComponent<engine::tween::TweenAnimation>();
    Set(*flash, "TweenAnimation", {{"autoPlay", false}, {"duration", 0.1f}});
    auto counter = go->AddComponent<PlayerPointsUIPanel>();
    // Reference 1 is the text and 2 the tween, in the order of the list passed last. The notEnough
    // entry makes the counter call Restart on the tween by name.
    Set(*counter, "PlayerPointsUIPanel",
        {{"itemType", "Ticket"},
         {"pointsCountTextField", {{"ref", 1}}},
         {"autoUpdate", autoUpdate},
         {"notEnough", nlohmann::json::array({{{"target", {{"ref", 2}}}, {"method", "Restart"}}})}},
        {text, flash});
    // Sets the amount anew for each round, since the first round leaves more tickets behind. Given
    // before the object is switched on, the 3 has to be read at activation and not from a change.
    items_->SetAmount(ItemType::Ticket, 3);
    go->SetActive(true);
    EXPECT_EQ(text->GetText(), autoUpdate ? "3" : "-");
    items_->Give(ItemType::Money, 10);
    // The 10 money given before must not show; 3 + 1200 tickets read "1 203".
    items_->Give(ItemType::Ticket, 1200);
    EXPECT_EQ(text->GetText(), autoUpdate ? "1 203" : "-");
    // An explicit value is shown in both modes, even though the player owns 1203 tickets.
    counter->UpdateValue(7);
    EXPECT_EQ(text->GetText(), "7");

    // The shortage signal is matched by item type and works whether or not autoUpdate is set.
    bus_->Send(core::ecs::events::NotEnoughItemsEvent{{}, ItemType::Money});
    EXPECT_FALSE(flash->IsPlaying()) << "another type";
    bus_->Send(core::ecs::events::NotEnoughItemsEvent{{}, ItemType::Ticket});
    EXPECT_TRUE(flash->IsPlaying());
    engine::scene::Object::DestroyImmediate(go);
    items_->Give(ItemType::Ticket, 1);  // nothing hears it any more
  }
}

// An entry needs a drop component on the collected entity, so the third event adds neither an
// entry nor a log line. A drop whose type has no definition still gets an entry, with no sprite
// and an empty amount.
TEST_F(ItemWidgets, BackpackEntriesShowTheDropAndGoAfterTheirDelay) {
  LoadHud();
  auto& container = Object("Backpack").GetTransform();
  auto& drops = ecs_->GetPool<core::ecs::items::DropItemComp>();
  const int money = ecs_->NewEntity();
  drops.Add(money) = {ItemType::Money, 5, {}, {}};
  const int ticket = ecs_->NewEntity();  // no definition
  drops.Add(ticket) = {ItemType::Ticket, 2, {}, {}};
  const int other = ecs_->NewEntity();  // no drop
  infos_.clear();
  for (const int e : {money, ticket, other}) {
    bus_->Send(core::ecs::events::DropCollectedEvent{{}, e});
  }
  // Fatal, because the children are read by index below.
  ASSERT_EQ(container.ChildCount(), 2u);
  EXPECT_EQ(infos_, (std::vector<std::string>{"catch drop Money", "catch drop Ticket"}));
  auto entry = [&](std::size_t i, const char* child) { return container.GetChild(i).Find(child); };
  EXPECT_NE(entry(0, "Icon")->GetGameObject().GetComponent<engine::ui::Image>()->GetSprite(),
            nullptr);
  EXPECT_EQ(entry(0, "Amount")->GetGameObject().GetComponent<Text>()->GetText(), "+5");
  EXPECT_EQ(entry(1, "Icon")->GetGameObject().GetComponent<engine::ui::Image>()->GetSprite(),
            nullptr);
  EXPECT_EQ(entry(1, "Amount")->GetGameObject().GetComponent<Text>()->GetText(), "");

  // A third entry removed by something else first goes quietly.
  bus_->Send(core::ecs::events::DropCollectedEvent{{}, money});
  engine::scene::Object::DestroyImmediate(
      Ref<engine::scene::GameObject>(&container.GetChild(2).GetGameObject()));
  errors_.clear();
  // The delay of 0.5 s is 30 frames. 29 frames stay just under it, and 3 more go past it with a
  // little room for rounding.
  Frames(29);
  EXPECT_EQ(container.ChildCount(), 2u) << "0.5 s not yet over";
  Frames(3);
  EXPECT_EQ(container.ChildCount(), 0u);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ItemWidgets, TheStartPanelListensOnlyWhileEnabled) {
  auto go = NewObject("Start");
  auto button = go->AddComponent<ui_system::UIButtonPointerDownClick>();
  auto panel = go->AddComponent<StartGamePanel>();
  Set(*panel, "StartGamePanel", {{"_startButton", {{"ref", 1}}}}, {button});
  go->SetActive(true);
  int starts = 0;
  panel->StartButtonClicked.Subscribe([&] { ++starts; });
  button->ButtonClicked.Invoke();
  EXPECT_EQ(starts, 1);
  // While the panel is disabled the button still raises its event, but the panel does not pass it
  // on. Enabling it again must connect it once: a doubled subscription would bring the final count
  // to 4.
  panel->SetEnabled(false);
  button->ButtonClicked.Invoke();
  EXPECT_EQ(starts, 1);
  panel->SetEnabled(true);
  button->ButtonClicked.Invoke();
  // Calls the handler by its name, without the button; the result says whether the name was found.
  EXPECT_TRUE(panel->InvokeMethod("OnStartButtonClicked", ""));
  EXPECT_EQ(starts, 3);
}

TEST_F(ItemWidgets, TextValuesPickTheirPictureExactlyOrByPart) {
  auto& resources = world_->GetResources();
  auto gun = resources.Load<engine::ui::Sprite>("UI/HalfCoin");
  auto car = resources.Load<engine::ui::Sprite>("UI/Dot");
  auto fallback = resources.Load<engine::ui::Sprite>("UI/Frame");
  struct Row {
    bool partial;
    const char* value;
    engine::ui::Sprite* shown;
  };
  // With partial matching "big car" contains "car" and takes its sprite; with exact matching it
  // falls back to the default. "boat" contains neither key, so it falls back even with partial
  // matching.
  const Row rows[] = {{true, "big car", car.Get()},
                      {false, "big car", fallback.Get()},
                      {false, "car", car.Get()},
                      {true, "gun", gun.Get()},
                      {true, "boat", fallback.Get()}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    auto go = NewObject("Binding");
    auto image = go->AddComponent<engine::ui::Image>();
    auto binding = go->AddComponent<StringToSpriteBinding>();
    Set(*binding, "StringToSpriteBinding",
        {{"icon", {{"ref", 1}}},
         {"defaultSprite", {{"asset", "UI/Frame"}}},
         {"partialMatching", row.partial},
         {"icons",
          {{{"Value", "gun"}, {"Sprite", {{"asset", "UI/HalfCoin"}}}},
           {{"Value", "car"}, {"Sprite", {{"asset", "UI/Dot"}}}}}}},
        {image});
    go->SetActive(true);
    EXPECT_EQ(image->GetSprite(), fallback.Get()) << "no value yet";
    binding->SetValue(row.value);
    EXPECT_EQ(image->GetSprite(), row.shown);
    // The gun sprite is set by hand as a marker: if the same value were looked up again, the row's
    // own sprite would come back. The row for "gun" cannot show this, since both sprites are the
    // same there.
    binding->SetSprite(gun);
    binding->SetValue(row.value);
    EXPECT_EQ(image->GetSprite(), gun.Get()) << "the same value again changes nothing";
    engine::scene::Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace tarnwell::ui
