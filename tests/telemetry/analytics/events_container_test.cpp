/*
 * Checks the event table that analytics is configured from: which profiles it hands out, how
 * funnel steps get their indexes, which parameters lack a provider, and how a broken asset is
 * reported. Most tests fill the table's fields in code and then query it, with usedEvents
 * selecting among eventProfiles by id. The last one parses JSON text and looks at the error
 * instead.
 */
#include "telemetry/analytics/events_container.h"

#include <gtest/gtest.h>

#include "engine/serial/config_asset.h"
#include "telemetry/analytics/device_info_provider.h"

namespace {

namespace qa = quillast::analytics;

TEST(EventsContainer, HandsOnlyUsedProfilesWithParametersInTheirOrder) {
  qa::EventsContainer table;
  // "gpu" is both in this category and among the profile's observable parameters. The expected
  // list holds it twice, so repeats are kept; the order is observable, then category, then the
  // profile's own.
  const qa::ParametersCategory shared{"Shared", {{"gpu"}, {"level"}}};
  table.eventProfiles = {qa::EventProfile("A", qa::EventType::Generic, {{"gpu"}}, {shared}, {"own"},
                                          qa::StringMap{{"adjust-token", "t"}}, {"B"}),
                         qa::EventProfile("B", qa::EventType::Funnel, {}, {}, {}, {}, {})};
  // "missing" has no profile and is passed over without an error. "B" has one but is not listed as
  // used, so it stays out even though "A" attaches it.
  table.usedEvents = {{"A"}, {"missing"}};
  const auto used = table.EventProfiles();
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]->EventId(), "A");
  EXPECT_EQ(used[0]->Parameters(), (std::vector<std::string>{"gpu", "gpu", "level", "own"}));
  EXPECT_EQ(used[0]->CustomAttributes(), (qa::StringMap{{"adjust-token", "t"}}));
  EXPECT_EQ(used[0]->AttachedEvents(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(table.Settings()->FunnelEventStepParameter, "step_id");
}

TEST(EventsContainer, FunnelStepsPairByPositionAndMustMatchInLength) {
  const std::vector<std::string> steps{"a", "b"};
  const std::vector<std::string> indexes{"1", "2"};
  const std::vector<std::string> shorter{"1"};
  EXPECT_EQ(qa::FunnelProfile("f", &steps, &indexes).FunnelSteps(),
            (std::vector<qa::StepIndexPair>{{"1", "a"}, {"2", "b"}}));
  // A null index list means no pairs at all, not steps without an index.
  EXPECT_TRUE(qa::FunnelProfile("f", &steps, nullptr).FunnelSteps().empty());
  // Two steps against one index are refused in the constructor, so a profile with unequal lists is
  // never built.
  EXPECT_THROW(qa::FunnelProfile("f", &steps, &shorter), std::invalid_argument);
}

TEST(EventsContainer, ValidationListsObservableParametersNoProviderDeclares) {
  qa::EventsContainer table;
  // "device_gpu" is declared by the provider passed in. "battery" is wanted by both profiles but
  // must be named once.
  table.eventProfiles = {
      qa::EventProfile("A", qa::EventType::Generic, {{"device_gpu"}, {"battery"}}, {}, {}, {}, {}),
      qa::EventProfile("B", qa::EventType::Generic, {{"battery"}, {"moon"}}, {}, {}, {}, {})};
  qa::ValidateParameters(table, {qa::DeviceInfoProvider::DeclaredParameters()});
  EXPECT_TRUE(table.HasNotImplementedParameters());
  EXPECT_EQ(table.notImplementedParameters, "battery, moon");
  // Cuts the table down to "A" with "device_gpu" alone. Validating the same table again must
  // replace the earlier text, so "battery, moon" gives way to an empty string.
  table.eventProfiles.resize(1);
  table.eventProfiles[0].observableParameters.resize(1);
  qa::ValidateParameters(table, {qa::DeviceInfoProvider::DeclaredParameters()});
  EXPECT_FALSE(table.HasNotImplementedParameters());
  EXPECT_EQ(table.notImplementedParameters, "");
}

TEST(EventsContainer, ADamagedAssetFailsNamingTheField) {
  // The cases are an enum name that does not exist, a number where a string is due, and a misspelt
  // field, which is an error and not ignored. Paths count array elements from zero.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"eventProfiles":[{"eventId":"A","eventType":"Plain"}]})", "/eventProfiles/0/eventType"},
      {R"({"funnelProfiles":[{"funnelId":"f","funnelSteps":[{"step":3}]}]})",
       "/funnelProfiles/0/funnelSteps/0/step"},
      {R"({"usedEvent":[]})", "/usedEvent"}};
  for (const auto& [text, path] : cases) {
    try {
      engine::serial::ParseConfigAsset<qa::EventsContainer>(text, "EventsContainer.json");
      ADD_FAILURE() << text;
    } catch (const engine::serial::ConfigAssetError& e) {
      EXPECT_EQ(e.Path(), path) << e.what();
      EXPECT_EQ(e.File(), "EventsContainer.json");
    }
  }
}

}  // namespace
