/*
 * Drives three theft HUD pieces: the progress panel with its ticket and advert buttons, the action
 * button that ends a bound theft, and the rob info icon. Each test puts its inputs in place first
 * (ticket amount, advert readiness, theft entities), then creates the panel, steps frames where
 * the panel has to react, and reads back labels, active flags or component values. A theft's
 * outcome is read from its CarTheftProcessComp, where a Time of zero means it was ended. Adverts
 * run through a simulated network attached to the test world, so their results arrive only as
 * frames pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/common/common_components.h"
#include "core/mono_links/mono_entity.h"
#include "engine/sdk/ads_simulated_network.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "gameplay/vehicles/car_theft_components.h"
#include "presentation/ui/hud/car_theft_panel.h"
#include "presentation/ui/hud/car_theft_progress_panel.h"
#include "presentation/ui/hud/rob_info_panel.h"
#include "telemetry/ads/ads_service.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "tests/presentation/ui/hud_test_fixture.h"

namespace tarnwell::ui {
namespace {

using core::ecs::car::theft::CarTheftProcessComp;
using core::items::ItemType;
using engine::scene::Ref;
using engine::sdk::AdKind;
using engine::sdk::SimulatedAdsNetwork;

class TheftPanels : public testing::HudFixture {
 protected:
  // The base set-up goes first because the network and the ads service both work on world_.
  void SetUp() override {
    HudFixture::SetUp();
    core::ServiceLocator::Reg(std::make_shared<ads::InterstitialsModeProvider>());
    network_ = std::make_shared<SimulatedAdsNetwork>();
    // Short enough that the 20 frames stepped in the paid finish test outlast a whole advert.
    network_->SetShowSeconds(0.1f);
    stepping_ = network_->AttachTo(*world_);
    ads_ = std::make_shared<ads::AdsService>(*world_, network_);
    ads_->Initialize();
    // The explicit conversion hands Reg a pointer to the interface rather than to the concrete
    // service.
    core::ServiceLocator::Reg(std::shared_ptr<ads::IAdsService>(ads_));
  }
  void TearDown() override {
    // Detaches the network from the world before the base class tears its part down.
    stepping_ = {};
    HudFixture::TearDown();
  }
  void AdvertReady(bool ready) {
    network_->SetReady(AdKind::Rewarded, ads::PlacementText(ads::EAdPlacement::RewardedRobBoost),
                       ready);
  }
  // Each call instantiates a fresh copy of the prefab, so each panel makes its own decision about
  // its buttons.
  Ref<CarTheftProgressPanel> NewProgressPanel() {
    auto prefab = world_->GetResources().Load<engine::scene::GameObject>("UI/TheftProgress");
    auto go = engine::scene::Instantiate(prefab);
    return go->GetComponent<CarTheftProgressPanel>();
  }
  static Ref<engine::ui::Button> Button(const Ref<CarTheftProgressPanel>& panel, const char* name) {
    return panel->GetTransform()
        .Find(std::string("Buttons/") + name)
        ->GetGameObject()
        .GetComponent<engine::ui::Button>();
  }
  static std::string Percent(const Ref<CarTheftProgressPanel>& panel) {
    return panel->GetTransform()
        .Find("Percent")
        ->GetGameObject()
        .GetComponent<engine::ui::Text>()
        ->GetText();
  }
  // Time is what is left of MaxTime: 3 left of 4 shows as 25%.
  int NewTheft(float maxTime, float time, bool hideButtons = false) {
    const int e = ecs_->NewEntity();
    auto& theft = ecs_->GetPool<CarTheftProcessComp>().Add(e);
    theft.MaxTime = maxTime;
    theft.Time = time;
    theft.HideButtons = hideButtons;
    return e;
  }

  std::shared_ptr<SimulatedAdsNetwork> network_;
  engine::scene::PhaseRegistration stepping_;
  std::shared_ptr<ads::AdsService> ads_;
};

// Both ties are exact in binary, so the rounding rule really decides them: 37.5 goes up to the
// even 38, while 12.5 goes down to the even 12.
TEST_F(TheftPanels, ProgressShowsThePercentageRoundedHalfToEven) {
  auto panel = NewProgressPanel();
  const std::pair<float, const char*> rows[] = {
      {0.375f, "38%"}, {0.125f, "12%"}, {0.5f, "50%"}, {0.0f, "0%"}, {1.0f, "100%"}};
  for (auto [value, text] : rows) {
    panel->SetProgress(value);
    EXPECT_EQ(Percent(panel), text);
    EXPECT_FLOAT_EQ(panel->Progress(), value);
  }
  // The brace is never closed, so the format cannot be parsed and the panel falls back to the bare
  // number.
  Set(*panel, "CarTheftProgressPanel", {{"_progressFormat", "{0%"}});
  errors_.clear();
  // Two updates with the bad format must leave one error, not one per update; the list was emptied
  // just before so that only these calls count.
  panel->SetProgress(0.375f);
  panel->SetProgress(0.25f);
  EXPECT_EQ(Percent(panel), "25") << "the number alone";
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("_progressFormat '{0%' does not parse"), std::string::npos);
}

// A ticket takes precedence over a ready advert, and with neither both buttons stay hidden.
TEST_F(TheftPanels, TheButtonsAreDecidedOnceByTicketsAndAdvert) {
  struct Row {
    int tickets;
    bool advertReady;
    bool ticketShown, adsShown;
  };
  const Row rows[] = {{1, true, true, false},
                      {1, false, true, false},
                      {0, true, false, true},
                      {0, false, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.tickets << " tickets, ready " << row.advertReady);
    // Amount and readiness have to be set before the panel is created, since the choice is not
    // made again afterwards.
    items_->SetAmount(ItemType::Ticket, row.tickets);
    AdvertReady(row.advertReady);
    auto panel = NewProgressPanel();
    EXPECT_EQ(Button(panel, "Ticket")->GetGameObject().ActiveSelf(), row.ticketShown);
    EXPECT_EQ(Button(panel, "Ads")->GetGameObject().ActiveSelf(), row.adsShown);
    if (row.tickets > 0) {
      Button(panel, "Ticket")->onClick.Invoke();
      EXPECT_EQ(items_->GetAmount(ItemType::Ticket), 0);
      EXPECT_TRUE(Button(panel, "Ticket")->GetGameObject().ActiveSelf())
          << "spending the last ticket keeps the button";
    }
    engine::scene::Object::DestroyImmediate(
        Ref<engine::scene::GameObject>(&panel->GetGameObject()));
  }
}

// Only a spent ticket or an advert viewed to its end counts as payment; a skipped or failed advert
// and an empty ticket balance must leave the theft running.
TEST_F(TheftPanels, APaidFinishEndsTheShownTheft) {
  const char* outcomes[] = {"ticket", "Viewed", "Skipped", "Failed", "no ticket"};
  for (const std::string outcome : outcomes) {
    SCOPED_TRACE(outcome);
    items_->SetAmount(ItemType::Ticket, outcome == "ticket" ? 1 : 0);
    AdvertReady(true);
    const int first = NewTheft(10, 8);
    // The two thefts give different percentages, so the label tells which one is shown: this one
    // reads 1 - 3/4 = 25%, the first would read 1 - 8/10 = 20%. It also asks for hidden buttons.
    const int shown = NewTheft(4, 3, true);
    auto panel = NewProgressPanel();
    Frames(1);
    EXPECT_EQ(Percent(panel), "25%") << "the last theft in the filter's order";
    EXPECT_FALSE(panel->GetTransform().Find("Buttons")->GetGameObject().ActiveSelf());
    if (outcome == "ticket" || outcome == "no ticket") {
      // The handlers are called directly because this theft hides the buttons.
      panel->HandleSkipForTicketButtonClick();
    } else {
      network_->SetOutcome(outcome == "Viewed"    ? SimulatedAdsNetwork::Outcome::Viewed
                           : outcome == "Skipped" ? SimulatedAdsNetwork::Outcome::Skipped
                                                  : SimulatedAdsNetwork::Outcome::Failed);
      panel->HandleAdsButtonClick();
      Frames(20);
    }
    const bool paid = outcome == "ticket" || outcome == "Viewed";
    EXPECT_EQ(panel->ForceFinish(), paid);
    EXPECT_EQ(Get<CarTheftProcessComp>(shown).Time, paid ? 0.0f : 3.0f);
    // The theft that is not shown keeps its time, paid or not.
    EXPECT_EQ(Get<CarTheftProcessComp>(first).Time, 8.0f);
    // Both entities go before the next outcome, so that its panel finds only its own pair.
    ecs_->DelEntity(first);
    ecs_->DelEntity(shown);
    engine::scene::Object::DestroyImmediate(
        Ref<engine::scene::GameObject>(&panel->GetGameObject()));
  }
}

TEST_F(TheftPanels, TheActionButtonEndsOnlyALiveBoundTheft) {
  auto go = NewObject("TheftPoint");
  auto mono = go->AddComponent<core::ecs::mono_links::MonoEntity>();
  auto button = go->AddComponent<engine::ui::Button>();
  auto panel = go->AddComponent<CarTheftPanel>();
  // The ref numbers count from one into the list of objects: 1 is the button, 2 the entity link.
  // They are filled in before the object is activated.
  Set(*panel, "CarTheftPanel", {{"_actionButton", {{"ref", 1}}}, {"_monoEntity", {{"ref", 2}}}},
      {button, mono});
  go->SetActive(true);
  const int point = ecs_->NewEntity();
  mono->Make(*ecs_, point);
  auto& bind = ecs_->GetPool<core::ecs::common::EntityBindComp>();

  const int car = NewTheft(5, 5);
  // The bind keeps a packed entity, not a bare id, which is what lets a later check tell a reused
  // id from the original car.
  bind.Add(point).BindEntity = ecs_->PackEntity(car);
  button->onClick.Invoke();
  EXPECT_EQ(Get<CarTheftProcessComp>(car).Time, 0.0f);

  // The bound car is gone and its id reused: the button leaves the new theft alone.
  ecs_->DelEntity(car);
  const int reused = NewTheft(5, 5);
  // Without the same id coming back, the next click would prove nothing about stale binds.
  ASSERT_EQ(reused, car);
  button->onClick.Invoke();
  EXPECT_EQ(Get<CarTheftProcessComp>(reused).Time, 5.0f);

  // Bound to an id never handed out, or to a live entity without a theft: nothing.
  bind.Get(point).BindEntity = {100000, 1};
  button->onClick.Invoke();
  bind.Get(point).BindEntity = ecs_->PackEntity(point);
  button->onClick.Invoke();
  EXPECT_EQ(Get<CarTheftProcessComp>(reused).Time, 5.0f);
  // A negative id has to be refused as well, not used as an index.
  EXPECT_FALSE(CarTheftPanel::IsLive(*ecs_, {-1, 1}));
}

TEST_F(TheftPanels, TheRobIconIsTheItemsOwnForExactlyOneDrop) {
  using core::items::ItemDropData;
  auto coin = world_->GetResources().Load<engine::ui::Sprite>("UI/HalfCoin");
  auto frame = world_->GetResources().Load<engine::ui::Sprite>("UI/Frame");
  struct Row {
    std::vector<ItemDropData> drops;
    // Tells a null list from an empty one; both give the default icon.
    bool null;
    const char* expected;  // "coin", "default" or "none"
  };
  // A single drop takes its item's own icon even if that item has none, which is why one ticket
  // leaves the image empty instead of falling back to the default.
  const Row rows[] = {
      {{{ItemType::Money, 1, 5}}, false, "coin"},
      {{{ItemType::Ticket, 1, 1}}, false, "none"},
      {{}, false, "default"},
      {{}, true, "default"},
      {{{ItemType::Money, 1, 5}, {ItemType::Ticket, 1, 1}}, false, "default"},
  };
  for (const Row& row : rows) {
    auto go = NewObject("RobInfo");
    auto image = go->AddComponent<engine::ui::Image>();
    auto panel = go->AddComponent<RobInfoPanel>();
    go->SetActive(true);
    Set(*panel, "RobInfoPanel", {{"icon", {{"ref", 1}}}, {"defaultIcon", {{"asset", "UI/Frame"}}}},
        {image});
    panel->Init(row.null ? nullptr : &row.drops);
    const std::string expected = row.expected;
    engine::ui::Sprite* const want = expected == "coin"      ? coin.Get()
                                     : expected == "default" ? frame.Get()
                                                             : nullptr;
    EXPECT_EQ(image->GetSprite(), want) << expected;
    // A null list would bring the default icon if it were accepted, so the coin and the empty
    // image surviving shows that the second call is ignored.
    panel->Init(nullptr);  // once per panel
    EXPECT_EQ(image->GetSprite(), want) << expected;
    EXPECT_TRUE(panel->IsInitialized());
    engine::scene::Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace tarnwell::ui
