/*
 * Follows the interstitials mode from a remote settings text to the filter on placements, and also
 * checks the no-ads flag and the emulated advert service. ModeFrom builds the chain anew for each
 * text: settings, a config provider registered in the locator, and a mode provider that reads it
 * during Initialize. It leaves the settings and the config provider in the fixture, so a test can
 * pull again and count the reads.
 */
#include <memory>
#include <string>

#include "engine/sdk/remote_settings.h"
#include "telemetry/ads/editor_ads_service.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "telemetry/ads/no_ads_manager.h"
#include "telemetry/ads/remote_ads_config_provider.h"
#include "tests/telemetry/ads/ads_test_world.h"

namespace tarnwell::ads {
namespace {

using P = EAdPlacement;

// Neither mode switches off None or the rewarded placements. A mode without a member, here 7,
// switches nothing off, so every placement stays active.
TEST(InterstitialsMode, WhichPlacementsEachModeSwitchesOn) {
  const P all[] = {P::None,
                   P::RewardedRobBoost,
                   P::RewardedResurrect,
                   P::InterstitialQuestDone,
                   P::InterstitialQuestFailed,
                   P::InterstitialPlayerDied,
                   P::InterstitialByTime};
  struct Case {
    EInterstitialsMode mode;
    std::vector<P> off;
  } cases[] = {
      {EInterstitialsMode::Default, {P::InterstitialByTime}},
      {EInterstitialsMode::ByTime,
       {P::InterstitialQuestDone, P::InterstitialQuestFailed, P::InterstitialPlayerDied}},
      {static_cast<EInterstitialsMode>(7), {}},
  };
  InterstitialsModeProvider provider;
  for (const Case& c : cases) {
    provider.Mode = c.mode;
    for (P p : all) {
      const bool off = std::find(c.off.begin(), c.off.end(), p) != c.off.end();
      EXPECT_EQ(provider.IsPlacementActive(p), !off)
          << "mode " << int(c.mode) << ", " << PlacementText(p);
    }
  }
}

class AdsSupportTest : public testing::AdsTestWorld {
 protected:
  // The mode the provider settles on over remote settings with `text`.
  EInterstitialsMode ModeFrom(const std::string& text) {
    // Drops the services registered by the base class and by an earlier call, so the mode provider
    // can only find the config provider built here.
    core::ServiceLocator::Clear();
    settings_ = std::make_shared<engine::sdk::RemoteSettings>();
    // An empty text means that the key is not set at all, which is why that case is expected to
    // log nothing.
    if (!text.empty()) settings_->SetText(RemoteAdsConfigProvider::SettingsKey, text);
    remote_ = std::make_shared<RemoteAdsConfigProvider>(settings_);
    core::ServiceLocator::Reg(remote_);
    InterstitialsModeProvider provider;
    provider.Initialize();
    return provider.Mode;
  }
  std::shared_ptr<engine::sdk::RemoteSettings> settings_;
  std::shared_ptr<RemoteAdsConfigProvider> remote_;
};

TEST_F(AdsSupportTest, AGoodTextSetsTheModeOnceAndIsCached) {
  EXPECT_EQ(ModeFrom(R"({"InterstitialsMode": 1})"), EInterstitialsMode::ByTime);
  EXPECT_EQ(settings_->ReadCount(), 1);
  RemoteAdsConfig config;
  EXPECT_TRUE(remote_->TryPullRemoteData(config));
  EXPECT_EQ(config.InterstitialsMode, EInterstitialsMode::ByTime);
  EXPECT_EQ(settings_->ReadCount(), 1) << "the cache answered";
  // A number without a member is taken as it is, and an object without the field gives Default;
  // neither counts as a bad text.
  EXPECT_EQ(ModeFrom(R"({"InterstitialsMode": 9})"), static_cast<EInterstitialsMode>(9));
  EXPECT_EQ(ModeFrom(R"({})"), EInterstitialsMode::Default);
  EXPECT_EQ(LoggedCount("remote ad settings"), 0);
}

// The numbers 256 and -1 are refused although 9 is accepted above, so the limit is a range and not
// the list of known modes.
TEST_F(AdsSupportTest, NoTextOrABadOneLeavesTheDefaultAndIsReadAgain) {
  struct Case {
    const char* text;
    bool logged;
  } cases[] = {
      {"", false},
      {"not json", true},
      {"[1]", true},
      {R"({"InterstitialsMode": "1"})", true},
      {R"({"InterstitialsMode": 256})", true},
      {R"({"InterstitialsMode": -1})", true},
      {R"({"InterstitialsMode": 1.5})", true},
  };
  for (const Case& c : cases) {
    logged_.clear();
    EXPECT_EQ(ModeFrom(c.text), EInterstitialsMode::Default) << c.text;
    // Counted before the pull below, which reads the same bad text again.
    EXPECT_EQ(LoggedCount("RemoteAdsConfigProvider: remote ad settings"), c.logged ? 1 : 0)
        << c.text;
    RemoteAdsConfig config;
    EXPECT_FALSE(remote_->TryPullRemoteData(config)) << c.text;
    // One read comes from Initialize inside ModeFrom and one from the pull above; a cached failure
    // would have left the count at 1.
    EXPECT_EQ(settings_->ReadCount(), 2) << "nothing was cached: " << c.text;
  }
}

TEST_F(AdsSupportTest, TheNoAdsFlagStaysOff) {
  NoAdsManager noAds;
  noAds.IsNoAdsEnabled(true);
  EXPECT_FALSE(noAds.IsNoAdsEnabled());
  EXPECT_EQ(LoggedCount("NoAds is not implemented"), 1);
}

TEST_F(AdsSupportTest, TheEmulatedRewardedAdvertLoadsIn5SecondsAndReloadsIn3) {
  auto editor = std::make_unique<EditorAdsService>(world_);
  editor->Initialize();
  EXPECT_TRUE(editor->IsBannerVisible);
  std::vector<std::string> journal;
  editor->RewardedShown().Subscribe([&](EAdPlacement) { journal.push_back("shown"); });
  auto show = [&] {
    editor->ShowRewarded(
        [&](EAdViewResult r) {
          journal.push_back(r == EAdViewResult::Viewed ? "Viewed" : "Failed");
        },
        P::RewardedResurrect);
  };
  Seconds(4.9f);
  EXPECT_FALSE(editor->IsRewardedReady(P::RewardedResurrect));
  // This attempt fails because loading still has a moment to go. It does not restart the loading,
  // as the advert is ready 0.2 s later.
  show();
  Seconds(0.2f);
  EXPECT_TRUE(editor->IsRewardedReady(P::RewardedResurrect));
  show();
  EXPECT_FALSE(editor->IsRewardedReady(P::RewardedResurrect));
  Seconds(2.9f);
  EXPECT_FALSE(editor->IsRewardedReady(P::RewardedResurrect));
  Seconds(0.2f);
  EXPECT_TRUE(editor->IsRewardedReady(P::RewardedResurrect));
  EXPECT_EQ(journal, (std::vector<std::string>{"Failed", "Viewed", "shown"}));
  // The emulation's routine ends with the service.
  const std::size_t waiting = engine::tasks::Scheduler::Main().WaitingCount();
  editor.reset();
  Seconds(0.1f);
  EXPECT_EQ(engine::tasks::Scheduler::Main().WaitingCount(), waiting - 1);
}

}  // namespace
}  // namespace tarnwell::ads
