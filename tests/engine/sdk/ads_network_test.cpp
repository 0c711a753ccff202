#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "engine/sdk/ads_network.h"
#include "engine/sdk/ads_simulated_network.h"

namespace engine::sdk {
namespace {

using Call = SimulatedAdsNetwork::Call;

TEST(NoAdsNetwork, IsNeverReadyAndShowsNothing) {
  NoAdsNetwork network;
  bool ended = false;
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    EXPECT_FALSE(network.IsReady(kind, "ad_rewarded_resurrect"));
    EXPECT_FALSE(network.Show(kind, "ad_rewarded_resurrect", [&](AdEnd) { ended = true; }));
  }
  EXPECT_FALSE(ended);
}

TEST(SimulatedAdsNetwork, ShowsAReadyAdvertForItsRealSecondsAndReportsItsScriptedEnd) {
  scene::World world;
  SimulatedAdsNetwork network;
  const auto stepping = network.AttachTo(world);
  network.SetShowSeconds(1.0f);
  // With game time stopped, an end that still arrives must come from unscaled time.
  world.GetTime().SetTimeScale(0.0f);  // adverts run on real time
  std::vector<AdEnd> ends;
  auto record = [&](AdEnd end) { ends.push_back(end); };

  EXPECT_FALSE(network.Show(AdKind::Rewarded, "a", record)) << "not ready";
  network.SetReady(AdKind::Rewarded, "a", true);
  network.SetReady(AdKind::Interstitial, "b", true);
  network.SetOutcome(SimulatedAdsNetwork::Outcome::Skipped);
  EXPECT_TRUE(network.IsReady(AdKind::Rewarded, "a"));
  EXPECT_FALSE(network.IsReady(AdKind::Interstitial, "a")) << "readiness is per kind";
  ASSERT_TRUE(network.Show(AdKind::Rewarded, "a", record));
  EXPECT_FALSE(network.Show(AdKind::Interstitial, "b", record)) << "another one shows";
  ASSERT_TRUE(network.CurrentShowing());
  EXPECT_EQ(network.CurrentShowing()->placement, "a");
  // 55 frames are about 0.92 s, short of the 1 s showing; 10 more make about 1.08 s and end it.
  for (int i = 0; i < 55; ++i) world.Tick(1.0 / 60.0);
  EXPECT_TRUE(ends.empty());
  for (int i = 0; i < 10; ++i) world.Tick(1.0 / 60.0);
  EXPECT_EQ(ends, std::vector<AdEnd>{AdEnd::Skipped});
  EXPECT_FALSE(network.IsReady(AdKind::Rewarded, "a")) << "the view used it up";

  // An interstitial ends closed; Never keeps one showing.
  ASSERT_TRUE(network.Show(AdKind::Interstitial, "b", record));
  network.Step(1.0f);
  EXPECT_EQ(ends.back(), AdEnd::Closed);
  network.SetOutcome(SimulatedAdsNetwork::Outcome::Never);
  network.SetReady(AdKind::Interstitial, "b", true);
  ASSERT_TRUE(network.Show(AdKind::Interstitial, "b", record));
  network.Step(100.0f);
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_TRUE(network.CurrentShowing());
  EXPECT_EQ(network.Calls().front(), (Call{Call::Op::Show, AdKind::Rewarded, "a", false}));
  // Five Show calls, refused ones included, and three IsReady calls make 8; the setters and Step
  // add nothing to the list.
  EXPECT_EQ(network.Calls().size(), 8u);
}

}  // namespace
}  // namespace engine::sdk
