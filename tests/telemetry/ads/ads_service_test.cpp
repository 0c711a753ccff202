/*
 * Runs the advert service in a ticked test world and judges it by two records: a journal written
 * by the callbacks and the list of audio pause and resume posts. Make builds the service with or
 * without the simulated network, a test sets outcomes and readiness by placement text, and Seconds
 * then ticks frames so that adverts and timeouts can progress. Journal entries carry the number of
 * audio posts made so far, which ties the order of callbacks to the order of audio changes.
 * Further tests cover readiness queries, the banner flag, the logged offer line and the placement
 * texts.
 */
#include "telemetry/ads/ads_service.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ads_network.h"
#include "engine/sdk/ads_simulated_network.h"
#include "telemetry/ads/editor_ads_service.h"
#include "tests/telemetry/ads/ads_test_world.h"

namespace tarnwell::ads {
namespace {

using engine::sdk::AdKind;
using engine::sdk::SimulatedAdsNetwork;
using Outcome = SimulatedAdsNetwork::Outcome;
using Strings = std::vector<std::string>;

// Anything other than Viewed and Skipped reads as "Failed", so a value outside the enum would look
// like a failure in the journal.
const char* Name(EAdViewResult r) {
  return r == EAdViewResult::Viewed ? "Viewed" : r == EAdViewResult::Skipped ? "Skipped" : "Failed";
}

// Members go in reverse order of declaration, so the service is destroyed before the stepping
// registration and the network, and all of them before the world in the base class.
class AdsServiceTest : public testing::AdsTestWorld {
 protected:
  // The service over the game's back-end (no network) or the simulated one.
  AdsService& Make(bool simulated) {
    // Without simulation network_ keeps whatever an earlier call put there, so a non-null network_
    // does not prove that the current service uses it.
    if (simulated) {
      network_ = std::make_shared<SimulatedAdsNetwork>();
      stepping_ = network_->AttachTo(world_);
      // The new service is complete before the assignment destroys the previous one, so for a
      // moment both exist over the same world.
      service_ = std::make_unique<AdsService>(world_, network_);
    } else {
      service_ = std::make_unique<AdsService>(world_);
    }
    service_->Initialize();
    // The number after @ places the event among the audio posts: @1 means that only the pause has
    // gone out, @2 that the resume has as well.
    service_->RewardedShown().Subscribe([this](EAdPlacement p) {
      journal_.push_back("shown " + PlacementText(p) + " @" + std::to_string(AudioPauses().size()));
    });
    return *service_;
  }
  // What the caller's action saw, with the number of audio posts made by then.
  std::function<void()> InterstitialAction() {
    return [this] { journal_.push_back("action @" + std::to_string(AudioPauses().size())); };
  }
  std::function<void(EAdViewResult)> RewardedAction() {
    return [this](EAdViewResult r) {
      journal_.push_back(std::string("action ") + Name(r) + " @" +
                         std::to_string(AudioPauses().size()));
    };
  }

  std::shared_ptr<SimulatedAdsNetwork> network_;
  engine::scene::PhaseRegistration stepping_;
  std::unique_ptr<AdsService> service_;
  Strings journal_;
};

// An interstitial's action runs at @1, before the audio resumes, while a rewarded result arrives
// at @2, after it. With interstitials switched off the action runs at @0 and the audio is left
// alone, but rewarded adverts ignore that switch. An advert that never ends gets its audio back
// from the timeout, and its action is not called.
TEST_F(AdsServiceTest, EveryAttemptEndsOnceAndTheAudioAlwaysComesBack) {
  // Game: the game's back-end. A simulated advert shows for 5 s of real time, then ends so.
  enum class Net { Game, Viewed, Skipped, Failed, Never };
  struct Row {
    bool interstitialsOn;
    bool rewarded;
    Net net;
    Strings journal;  // after 25 s
    std::vector<bool> audio;
  };
  const std::vector<bool> none, pausedAndResumed{true, false};
  const Row rows[] = {
      {false, false, Net::Game, {"action @0"}, none},
      {false, false, Net::Viewed, {"action @0"}, none},
      {false, false, Net::Never, {"action @0"}, none},
      {true, false, Net::Game, {"action @1"}, pausedAndResumed},
      {true, false, Net::Viewed, {"action @1"}, pausedAndResumed},
      {true, false, Net::Skipped, {"action @1"}, pausedAndResumed},
      {true, false, Net::Failed, {"action @1"}, pausedAndResumed},
      {true, false, Net::Never, {}, pausedAndResumed},
      {false,
       true,
       Net::Game,
       {"action Failed @2", "shown ad_rewarded_resurrect @2"},
       pausedAndResumed},
      {true,
       true,
       Net::Game,
       {"action Failed @2", "shown ad_rewarded_resurrect @2"},
       pausedAndResumed},
      {true,
       true,
       Net::Viewed,
       {"shown ad_rewarded_resurrect @1", "action Viewed @2"},
       pausedAndResumed},
      {true,
       true,
       Net::Skipped,
       {"shown ad_rewarded_resurrect @1", "action Skipped @2"},
       pausedAndResumed},
      {false,
       true,
       Net::Failed,
       {"shown ad_rewarded_resurrect @1", "action Failed @2"},
       pausedAndResumed},
      {true, true, Net::Never, {"shown ad_rewarded_resurrect @1"}, pausedAndResumed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "interstitials " << row.interstitialsOn << ", rewarded "
                                      << row.rewarded << ", network " << int(row.net));
    // The recording and the journal belong to the fixture and outlive a row. Without clearing them
    // the @ numbers would carry on from the row before.
    recording_->Clear();
    journal_.clear();
    AdsService& ads = Make(row.net != Net::Game);
    ads.SetInterstitialsActive(row.interstitialsOn);
    if (network_) {
      // Indexed by Net, so the order must follow that enum. The entry for Game only fills its
      // slot: in the fourth row it reaches the network left over from the third, which the new
      // service does not use.
      const Outcome outcomes[] = {Outcome::Viewed, Outcome::Viewed, Outcome::Skipped,
                                  Outcome::Failed, Outcome::Never};
      network_->SetOutcome(outcomes[int(row.net)]);
      // Both adverts are ready in every simulated row, so the outcome decides the result and not a
      // lack of adverts.
      network_->SetReady(AdKind::Interstitial, "ad_interstitial_character_died", true);
      network_->SetReady(AdKind::Rewarded, "ad_rewarded_resurrect", true);
    }
    if (row.rewarded) {
      ads.ShowRewarded(RewardedAction(), EAdPlacement::RewardedResurrect);
    } else {
      ads.ShowInterstitial(EAdPlacement::InterstitialPlayerDied, InterstitialAction());
    }
    // With interstitials off a Never interstitial is not shown at all, so that row has no pause
    // and no timeout to look at halfway.
    const bool showsForever = row.net == Net::Never && (row.rewarded || row.interstitialsOn);
    if (showsForever) {
      // Stops short of the timeout. The checks here and those at 25 s together place it between
      // the two times.
      Seconds(19.5f);
      EXPECT_EQ(AudioPauses(), std::vector<bool>{true}) << "still paused before the timeout";
      EXPECT_TRUE(ads.HasPendingTimeout());
    }
    // Brings every row to the same 25 s: a row that already ran 19.5 s gets the remaining 5.5 s.
    Seconds(25.0f - (showsForever ? 19.5f : 0.0f));
    EXPECT_EQ(journal_, row.journal);
    EXPECT_EQ(AudioPauses(), row.audio);
    EXPECT_FALSE(ads.HasPendingTimeout());
  }
}

TEST_F(AdsServiceTest, StopAdsKillsThePendingTimeoutAndNothingOutlivesTheService) {
  AdsService& ads = Make(true);
  network_->SetOutcome(Outcome::Never);
  network_->SetReady(AdKind::Rewarded, "ad_rewarded_rob_boost", true);
  int results = 0;
  ads.ShowRewarded([&](EAdViewResult) { ++results; }, EAdPlacement::RewardedRobBoost);
  Seconds(10.0f);
  // Refused while the first one shows: it completes at once and resumes the audio.
  ads.ShowInterstitial(EAdPlacement::InterstitialPlayerDied, [&] { ++results; });
  // The refused interstitial took the pending timeout with it, although the rewarded advert never
  // reported an end.
  EXPECT_FALSE(ads.HasPendingTimeout());
  Seconds(15.0f);
  // The entries are the rewarded pause, the interstitial's pause and its resume. By now 25 s have
  // passed since the first advert began, so a surviving timeout would have added a fourth. The
  // single result is the interstitial's action; the rewarded callback does not run.
  EXPECT_EQ(AudioPauses(), (std::vector<bool>{true, true, false})) << "the first timeout is gone";
  EXPECT_EQ(results, 1);

  // A service that goes while its advert shows and its timeout is pending leaves nothing behind.
  AdsService& next = Make(true);
  network_->SetOutcome(Outcome::Never);
  network_->SetReady(AdKind::Interstitial, "ad_interstitial_quest_done", true);
  next.ShowInterstitial(EAdPlacement::InterstitialQuestDone, [&] { ++results; });
  ASSERT_TRUE(next.HasPendingTimeout());
  service_.reset();
  Seconds(25.0f);
  // Three posts from the first half plus the pause of the last advert. A timeout that outlived the
  // service would have made a fifth.
  EXPECT_EQ(AudioPauses().size(), 4u);
  EXPECT_EQ(results, 1);
}

TEST_F(AdsServiceTest, NothingIsEverReadyOnTheGamesBackEnd) {
  AdsService& ads = Make(false);
  // The range takes in named placements as well as numbers without a member, such as 2 and 7.
  for (int value = 0; value <= 13; ++value) {
    const auto placement = static_cast<EAdPlacement>(value);
    EXPECT_FALSE(ads.IsInterstitialReady(placement)) << value;
    EXPECT_FALSE(ads.IsRewardedReady(placement)) << value;
  }
  ads.ShowInterstitial(EAdPlacement::None, nullptr);  // no action: nothing to call
  ads.ShowRewarded(nullptr, static_cast<EAdPlacement>(5));
  // Each call posts its own pause and resume, even with a null action and a placement that has no
  // text.
  EXPECT_EQ(AudioPauses(), (std::vector<bool>{true, false, true, false}));
}

// The switch and the mode are tested before the network. The asked column tells a refusal made by
// the service from one made by the network: quest failed passes both terms, is asked about and is
// not ready.
TEST_F(AdsServiceTest, InterstitialReadinessAsksTheNetworkOnlyWhenTheFirstTwoTermsHold) {
  AdsService& ads = Make(true);
  network_->SetReady(AdKind::Interstitial, "ad_interstitial_by_time", true);
  network_->SetReady(AdKind::Interstitial, "ad_interstitial_quest_done", true);
  struct Case {
    bool active;
    EInterstitialsMode mode;
    EAdPlacement placement;
    bool ready, asked;
  } cases[] = {
      {false, EInterstitialsMode::ByTime, EAdPlacement::InterstitialByTime, false, false},
      {true, EInterstitialsMode::Default, EAdPlacement::InterstitialByTime, false, false},
      {true, EInterstitialsMode::ByTime, EAdPlacement::InterstitialByTime, true, true},
      {true, EInterstitialsMode::Default, EAdPlacement::InterstitialQuestDone, true, true},
      {true, EInterstitialsMode::Default, EAdPlacement::InterstitialQuestFailed, false, true},
  };
  for (const Case& c : cases) {
    ads.SetInterstitialsActive(c.active);
    // The service reads the registered provider at each query, so changing its field is enough and
    // no new service is needed.
    modes_->Mode = c.mode;
    // The call list grows over all cases, so only the difference belongs to this one.
    const std::size_t before = network_->Calls().size();
    EXPECT_EQ(ads.IsInterstitialReady(c.placement), c.ready) << PlacementText(c.placement);
    EXPECT_EQ(network_->Calls().size() - before, c.asked ? 1u : 0u) << PlacementText(c.placement);
  }
}

TEST_F(AdsServiceTest, TheBannerIsOnlyAFlagWhoseEveryChangeIsLoggedAsMissing) {
  AdsService& ads = Make(false);
  std::vector<bool> changes;
  // Subscribed after Initialize, so the list holds only the changes made below.
  ads.BannerVisibilityChanged.Subscribe([&](bool visible) { changes.push_back(visible); });
  EXPECT_EQ(LoggedCount("Ad banner is not implemented"), 1) << "once, from Initialize";
  EXPECT_TRUE(ads.IsBannerVisible);
  ads.SetBannerActive(false);
  EXPECT_FALSE(ads.IsBannerVisible);
  ads.ToggleBannerAd(true);
  // The flag is already off, so this neither raises the event nor logs. The three log lines come
  // from Initialize, the first hiding and the final showing.
  ads.SetBannerActive(false);
  EXPECT_FALSE(ads.IsBannerVisible) << "toggling does nothing while the banner is not allowed";
  ads.SetBannerActive(true);
  EXPECT_TRUE(ads.IsBannerVisible);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(LoggedCount("Ad banner is not implemented"), 3);
}

TEST_F(AdsServiceTest, AnOfferInViewIsOneTrackerLineWithThePlacementsText) {
  struct Case {
    EAdPlacement placement;
    const char* extraData;
    const char* line;
  } cases[] = {
      {EAdPlacement::RewardedRobBoost, "",
       "<color=blue>[Analytics]</color> <b>RewardedOffer</b>. Pacement: ad_rewarded_rob_boost, "
       "Data: "},
      {EAdPlacement::RewardedResurrect, "car",
       "<color=blue>[Analytics]</color> <b>RewardedOffer</b>. Pacement: ad_rewarded_resurrect, "
       "Data: car"},
      {EAdPlacement::None, "",
       "<color=blue>[Analytics]</color> <b>RewardedOffer</b>. Pacement: , Data: "},
      {static_cast<EAdPlacement>(3), "x",
       "<color=blue>[Analytics]</color> <b>RewardedOffer</b>. Pacement: , Data: x"},
  };
  AdsService& ads = Make(false);
  EditorAdsService editor(world_);
  editor.Initialize();
  for (IAdsService* service : std::initializer_list<IAdsService*>{&ads, &editor}) {
    for (const Case& c : cases) {
      // Emptied before each call because the comparison is with the whole log; the banner line
      // from Initialize would otherwise spoil the first case.
      logged_.clear();
      service->OnRewardOfferShow(c.placement, c.extraData);
      EXPECT_EQ(logged_, Strings{c.line});
    }
  }
}

// The numbers are written out on purpose of the check: renumbering the enum fails here. Values
// without a member give an empty text and no error.
TEST(AdPlacement, AnalyticsTextsAndValuesWithoutAMember) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{0, ""},
               {1, "ad_rewarded_rob_boost"},
               {2, ""},
               {7, ""},
               {8, "ad_rewarded_resurrect"},
               {9, "ad_interstitial_quest_done"},
               {10, "ad_interstitial_quest_failed"},
               {11, "ad_interstitial_character_died"},
               {12, "ad_interstitial_by_time"},
               {200, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlacementText(static_cast<EAdPlacement>(c.value)), c.text) << c.value;
  }
}

}  // namespace
}  // namespace tarnwell::ads
