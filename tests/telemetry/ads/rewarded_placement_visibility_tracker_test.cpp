/*
 * Checks that a rewarded offer is reported each time it comes into view, and not again while it
 * stays there. The tracker samples its image's alpha as frames pass and reports through the ads
 * service found in the locator, which writes an info line that Reports counts. Most tests build a
 * small offer by hand with NewOffer; the last one uses the real robbery panel. Tests must run
 * enough frames after a change for the next sample to see it.
 */
#include "telemetry/ads/rewarded_placement_visibility_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/sdk/ads_simulated_network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "presentation/ui/hud/car_theft_progress_panel.h"
#include "telemetry/ads/ads_service.h"
#include "telemetry/ads/interstitials_mode_provider.h"
#include "tests/presentation/ui/hud_test_fixture.h"

namespace tarnwell::ads {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using Tracker = RewardedPlacementVisibilityTracker;

constexpr const char* kRobBoostLine = "Pacement: ad_rewarded_rob_boost, Data: ";

// The HUD world with the ads service over the simulated back-end; an offer is an image under an
// object that may carry a canvas group, watched by a tracker.
class RewardedTrackerTest : public ui::testing::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    core::ServiceLocator::Reg(std::make_shared<InterstitialsModeProvider>());
    network_ = std::make_shared<engine::sdk::SimulatedAdsNetwork>();
    ads_ = std::make_shared<AdsService>(*world_, network_);
    ads_->Initialize();
    // Handed over as the interface, which is the type the tracker names in its error when the
    // service is missing.
    core::ServiceLocator::Reg(std::shared_ptr<IAdsService>(ads_));
    errors_.clear();  // the banner's missing back-end
  }

  struct Offer {
    Ref<GameObject> root;
    Ref<engine::ui::Image> image;
    Ref<Tracker> tracker;
  };
  // An active offer; a group alpha below 0 means no canvas group.
  Offer NewOffer(float imageAlpha, float groupAlpha = -1) {
    Offer offer;
    offer.root = NewObject("Offer");
    if (groupAlpha >= 0) offer.root->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(groupAlpha);
    auto button = GameObject::Create(offer.root->GetTransform(), "Button");
    offer.image = button->AddComponent<engine::ui::Image>();
    SetAlpha(offer, imageAlpha);
    offer.tracker = button->AddComponent<Tracker>();
    // Placement 1 is the rob boost offer, the one Reports looks for. The reference number 1 points
    // at the image, the single object in the list.
    Set(*offer.tracker, "RewardedPlacementVisibilityTracker",
        {{"_placement", 1}, {"_imageChecker", {{"ref", 1}}}}, {offer.image});
    // Comes after the tracker's fields are filled, since a tracker that starts without its image
    // logs an error and does no checks.
    offer.root->SetActive(true);
    return offer;
  }
  static void SetAlpha(Offer& offer, float alpha) {
    auto color = offer.image->GetColor();
    color.a = alpha;
    offer.image->SetColor(color);
  }
  // Counts over everything logged so far, so a loop has to clear infos_ to count one case alone.
  int Reports() const {
    int n = 0;
    for (const std::string& line : infos_) n += line.find(kRobBoostLine) != std::string::npos;
    return n;
  }

  std::shared_ptr<engine::sdk::SimulatedAdsNetwork> network_;
  std::shared_ptr<AdsService> ads_;
};

// The limit itself is outside: 0.91 is visible and 0.9 is not. The group multiplies, so a full
// image under a group of 0.5 comes to 0.5 and stays hidden.
TEST_F(RewardedTrackerTest, VisibleMeansAlphaTimesTheGroupsAboveNinetyPercent) {
  struct Case {
    float image;
    float group;  // below 0: no group
    bool visible;
  };
  const Case cases[] = {{1, -1, true},  {0.91f, -1, true}, {0.9f, -1, false},
                        {0, -1, false}, {1, 0.5f, false},  {1, 1, true}};
  for (const Case& c : cases) {
    infos_.clear();
    Offer offer = NewOffer(c.image, c.group);
    Frames(5);
    EXPECT_FALSE(offer.tracker->IsVisible()) << "checked every 0.1 s of game time";
    Frames(3);
    EXPECT_EQ(offer.tracker->IsVisible(), c.visible) << c.image << " under " << c.group;
    EXPECT_EQ(Reports(), c.visible ? 1 : 0);
    // Removes the offer at once, so its tracker cannot add a report to the next case.
    engine::scene::Object::DestroyImmediate(offer.root);
  }
}

TEST_F(RewardedTrackerTest, ReportsEachComingIntoViewAndKeepsItsViewWhileDisabled) {
  Offer offer = NewOffer(0);
  // Seven frames cover one check, so each alpha set below is seen before the next one replaces it.
  // The sequence 0, 1, 0, 1 comes into view twice.
  Frames(7);
  SetAlpha(offer, 1);
  Frames(7);
  SetAlpha(offer, 0);
  Frames(7);
  SetAlpha(offer, 1);
  Frames(7);
  EXPECT_EQ(Reports(), 2);

  // Disabled halfway through a wait: the loop ends without a word and nothing is checked.
  Frames(3);
  errors_.clear();
  offer.tracker->SetEnabled(false);
  SetAlpha(offer, 0);
  Frames(30);
  EXPECT_TRUE(offer.tracker->IsVisible());
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  // Enabled again while in view: still the same impression.
  SetAlpha(offer, 1);
  offer.tracker->SetEnabled(true);
  Frames(30);
  EXPECT_EQ(Reports(), 2);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(RewardedTrackerTest, WithoutItsImageOrTheAdsServiceItSaysSoOnceAndDoesNotCheck) {
  // The round with the service has to come first, because clearing the locator is not undone
  // within the test. In that round the tracker lacks its image; in the other it has one but finds
  // no service.
  for (const bool withService : {true, false}) {
    if (!withService) core::ServiceLocator::Clear();
    errors_.clear();
    auto root = NewObject("Broken");
    auto tracker = root->AddComponent<Tracker>();
    if (!withService) {
      auto image = root->AddComponent<engine::ui::Image>();
      Set(*tracker, "RewardedPlacementVisibilityTracker", {{"_imageChecker", {{"ref", 1}}}},
          {image});
    }
    root->SetActive(true);
    // Long enough for several checks, so an error repeated at each check would show up in the
    // count. The first round's object is still active in the second and must stay silent as well.
    Frames(20);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("Broken"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(withService ? "_imageChecker" : "IAdsService"), std::string::npos)
        << errors_[0];
    EXPECT_FALSE(tracker->IsVisible());
  }
}

TEST_F(RewardedTrackerTest, ARobberyPanelsAdsButtonShownOnTheSimulatedBackEndIsReportedOnce) {
  // Set before the panel is created, as the button is expected to be active without a single frame
  // in between.
  network_->SetReady(engine::sdk::AdKind::Rewarded, PlacementText(EAdPlacement::RewardedRobBoost),
                     true);
  auto prefab = world_->GetResources().Load<GameObject>("UI/RobProgress");
  auto panel = engine::scene::Instantiate(prefab);
  auto ads = panel->GetTransform().Find("Buttons/Ads");
  ASSERT_TRUE(ads);
  EXPECT_TRUE(ads->GetGameObject().ActiveSelf());
  Frames(60);
  EXPECT_EQ(Reports(), 1);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace tarnwell::ads
