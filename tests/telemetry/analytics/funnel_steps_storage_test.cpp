/*
 * Checks how the passed steps of a funnel are remembered in the settings store, as one JSON record
 * per funnel under a key that ends in the funnel id. The tests go through AddStep, ContainsStep
 * and Clear, then look at the raw text in the store. A damaged record counts as no steps, and the
 * stub keeps nothing.
 */
#include "telemetry/analytics/funnel_steps_storage.h"

#include <gtest/gtest.h>

#include "tests/telemetry/analytics/analytics_test_support.h"

namespace {

using namespace analytics_test;

TEST(FunnelStepsStorage, WritesCompactJsonInFirstPassOrderOnlyForANewStep) {
  TempStore store("funnel_storage_order");
  qa::FunnelStepsStorage storage("f", *store);
  EXPECT_EQ(storage.Key(), "funnel_event_pass_mark-f");
  // The step that sorts later is passed first, so the record below proves that order of passing is
  // kept.
  storage.AddStep("02 second");
  storage.AddStep("01_first");
  EXPECT_EQ(store->GetString(storage.Key()), R"({"steps":["02 second","01_first"]})");
  // Saving clears the dirty flag, so the repeated AddStep after it can be seen to write nothing.
  ASSERT_TRUE(store->Save());
  storage.AddStep("01_first");
  EXPECT_FALSE(store->IsDirty());
  EXPECT_TRUE(storage.ContainsStep("01_first"));
  // Step ids are compared with regard to case.
  EXPECT_FALSE(storage.ContainsStep("01_First"));
}

TEST(FunnelStepsStorage, ADamagedRecordIsLoggedWithItsKeyAndReadAsNoSteps) {
  // The flag says whether a problem is logged. Unparsable text and a non-string step are logged,
  // while a record whose "steps" is absent or not an array is read quietly as empty.
  const std::vector<std::pair<std::string, bool>> records = {{"{not json", true},
                                                             {R"({"other":1})", false},
                                                             {R"({"steps":"a"})", false},
                                                             {R"({"steps":[1]})", true}};
  for (const auto& [text, logged] : records) {
    TempStore store("funnel_storage_damaged");
    store->SetString("funnel_event_pass_mark-f", text);
    // Capture begins before the storage is built, so a message is caught whether the record is
    // read then or at the first query.
    LogCapture log;
    qa::FunnelStepsStorage storage("f", *store);
    EXPECT_FALSE(storage.ContainsStep("a")) << text;
    ASSERT_EQ(log.problems.size(), logged ? 1u : 0u) << text;
    if (logged) {
      EXPECT_NE(log.problems[0].find("funnel_event_pass_mark-f"), std::string::npos);
    }
    // The damaged text stays until a step is passed.
    EXPECT_EQ(store->GetString("funnel_event_pass_mark-f"), text);
  }
}

TEST(FunnelStepsStorage, ClearDeletesTheRecordAndTheStubRemembersNothing) {
  TempStore store("funnel_storage_clear");
  qa::FunnelStepsStorage storage("f", *store);
  storage.AddStep("a");
  storage.Clear();
  // The whole key goes, so no record with an empty list is left behind.
  EXPECT_FALSE(store->HasKey("funnel_event_pass_mark-f"));
  EXPECT_FALSE(storage.ContainsStep("a"));

  qa::StubFunnelStepsStorage stub;
  stub.AddStep("a");
  EXPECT_FALSE(stub.ContainsStep("a"));
  EXPECT_EQ(stub.FunnelId(), "");
}

}  // namespace
