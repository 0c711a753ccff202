/*
 * Drives the analytics service over event tables built by hand and compares what recording
 * back-ends receive. A test fills a table, Make turns it into a service with one back-end, and
 * initialisation opens delivery; events sent earlier wait in a queue. On sending, the service
 * resolves the parameters listed in the event's profile, merges attached events and, for funnels,
 * checks the step against marks kept in the temporary store. A second service over the same store
 * therefore behaves as if the game had been restarted.
 */
#include "telemetry/analytics/analytics_service.h"

#include <gtest/gtest.h>

#include "core/base/progress.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace {

using namespace analytics_test;
using qa::AnalyticsService;
using qa::AnalyticsServiceException;
using qa::ParameterMap;

// Only the service's own exception is turned into text. Any other type passes through and fails
// the test, and a call that throws nothing gives a text that matches no expected message.
std::string ThrownBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const AnalyticsServiceException& e) {
    return e.what();
  }
  return "nothing thrown";
}

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  AnalyticsServiceTest() : store_("analytics_service") {}

  // A service over `table` with one recording back-end.
  std::unique_ptr<AnalyticsService> Make(const qa::EventsContainer& table) {
    // The service receives a pointer to the table, so a test declares the table first and keeps it
    // alive for as long as the service.
    auto service = std::make_unique<AnalyticsService>(&table, nullptr, *store_);
    // Replaces the back-end of an earlier call, so backend_ shows only what the newest service has
    // sent. The journal is shared and carries on.
    backend_ = std::make_shared<RecordingBackend>("log", journal_);
    service->RegisterAnalyticsProvider(backend_);
    return service;
  }
  void Start(AnalyticsService& service) {
    auto task = service.Initialize(progress_);
    // A fatal assertion leaves only this helper, so the calling test goes on even when
    // initialisation failed.
    ASSERT_EQ(FailureOf(task), "");
  }

  TempStore store_;
  LogCapture log_;
  quillast::base::Progress progress_;
  std::shared_ptr<std::vector<std::string>> journal_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<RecordingBackend> backend_;
};

TEST_F(AnalyticsServiceTest,
       EventsSentBeforeAndDuringInitialisationAreDeliveredOnceInOrderAfterEveryBackEnd) {
  qa::EventsContainer table;
  for (const char* id : {"first", "second", "third", "fourth"}) {
    table.eventProfiles.push_back(Profile(id, {}));
    // A profile alone is not enough: an event can be sent only if its id is also among the used
    // ones.
    table.usedEvents.push_back({id});
  }
  auto service = Make(table);
  auto slow = std::make_shared<RecordingBackend>("slow", journal_);
  service->RegisterAnalyticsProvider(slow);
  // Keeps initialisation open until the gate is released, which gives the test a point in time at
  // which the service is neither new nor ready.
  slow->HoldInitialize();

  service->SendEvent("first");
  auto task = service->Initialize(progress_);
  service->SendEvent("second");
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_FALSE(service->IsInitialized());
  slow->gate.Open();
  ASSERT_EQ(FailureOf(task), "");
  service->SendEvent("third");

  // Both back-ends are ready before the first event goes out, although the first event was sent
  // before Initialize and the second during it. Each event reaches every back-end before the next
  // one starts.
  EXPECT_EQ(*journal_,
            (std::vector<std::string>{"log ready", "slow ready", "log: first", "slow: first",
                                      "log: second", "slow: second", "log: third", "slow: third"}));
}

TEST_F(AnalyticsServiceTest, AFailedInitialisationKeepsTheQueueAndRegistrationOpen) {
  qa::EventsContainer table;
  table.eventProfiles.push_back(Profile("early", {}));
  table.usedEvents.push_back({"early"});
  auto service = Make(table);
  backend_->failInitialize = true;
  service->SendEvent("early");
  auto failed = service->Initialize(progress_);
  EXPECT_EQ(FailureOf(failed), "Initialization process failed. For reason see inner exception.");
  EXPECT_FALSE(service->IsInitialized());
  EXPECT_TRUE(backend_->events.empty());
  // The failed attempt neither delivers nor drops the event, so the same service can be
  // initialised again and then sends it once.
  EXPECT_EQ(service->Composite().QueuedCount(), 1u);

  backend_->failInitialize = false;
  auto retried = service->Initialize(progress_);
  ASSERT_EQ(FailureOf(retried), "");
  ASSERT_EQ(backend_->events.size(), 1u);
  EXPECT_EQ(backend_->events[0]->Id(), "early");
}

// Completion is what closes registration: the calls accepted while the gate is held are refused
// once it has opened. Something registered in between is kept but stays uninitialised, which the
// zero counts confirm.
TEST_F(AnalyticsServiceTest, RegistrationClosesWhenInitialisationCompletesNotBefore) {
  qa::EventsContainer table;
  auto service = Make(table);
  backend_->HoldInitialize();
  auto task = service->Initialize(progress_);
  // Still initialising: registering works, but what is added now is never initialised.
  auto late = std::make_shared<TableParameters>(
      std::vector<std::pair<std::string, qa::ParameterValue>>{{"late", 1}});
  auto lateBackend = std::make_shared<RecordingBackend>("late", journal_);
  service->RegisterParameterProvider(late).RegisterAnalyticsProvider(lateBackend);
  backend_->gate.Open();
  ASSERT_EQ(FailureOf(task), "");
  EXPECT_EQ(late->initializeCount, 0);
  EXPECT_EQ(lateBackend->initializeCount, 0);

  const auto profile = Profile("x", {});
  const std::vector<std::string> noSteps;
  const qa::FunnelProfile funnel("f", &noSteps, &noSteps);
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"Can't register event profile after initialization.",
       [&] { service->RegisterEventProfile(profile); }},
      {"Can't register parameter provider after initialization.",
       [&] { service->RegisterParameterProvider(late); }},
      {"Can't register analytics provider after initialization.",
       [&] { service->RegisterAnalyticsProvider(lateBackend); }},
      {"Can't register funnel profile after initialization.",
       [&] { service->RegisterFunnelProfile(funnel); }},
  };
  for (const auto& [message, action] : cases) EXPECT_EQ(ThrownBy(action), message);
}

TEST_F(AnalyticsServiceTest, AParameterProviderIsInitialisedOncePerIdItSupplies) {
  qa::EventsContainer table;
  auto service = Make(table);
  auto two = std::make_shared<TableParameters>(
      std::vector<std::pair<std::string, qa::ParameterValue>>{{"a", 1}, {"b", 2}});
  service->RegisterParameterProvider(two);
  Start(*service);
  // One object supplies both a and b, so its initialisation runs twice. A provider with several
  // ids has to bear repeated calls.
  EXPECT_EQ(two->initializeCount, 2);
}

TEST_F(AnalyticsServiceTest, ParametersResolveFromProvidersFirstThenTheCallerOnceEach) {
  qa::EventsContainer table;
  // The repeated id is deliberate: the value is still read from the provider only once.
  table.eventProfiles.push_back(Profile("e", {"from_provider", "from_caller", "from_provider"}));
  table.usedEvents.push_back({"e"});
  auto service = Make(table);
  auto provider = std::make_shared<TableParameters>(
      std::vector<std::pair<std::string, qa::ParameterValue>>{{"from_provider", 7}});
  service->RegisterParameterProvider(provider);
  Start(*service);

  const ParameterMap values{
      {"from_provider", std::string("caller's")}, {"from_caller", 2.5f}, {"unlisted", true}};
  service->SendEvent("e", &values);
  ASSERT_EQ(backend_->events.size(), 1u);
  // The provider's 7 wins over the caller's text for the same id, the caller fills what no
  // provider supplies, and the unlisted value is dropped because the profile does not name it.
  EXPECT_EQ(backend_->events[0]->Parameters(),
            (ParameterMap{{"from_provider", 7}, {"from_caller", 2.5f}}));
  EXPECT_EQ(provider->reads, 1);
}

TEST_F(AnalyticsServiceTest, AnUnresolvedParameterFailsOrWithSuppressionGoesOutMarked) {
  qa::EventsContainer table;
  table.eventProfiles.push_back(Profile("e", {"nobody"}));
  table.usedEvents.push_back({"e"});
  {
    auto service = Make(table);
    Start(*service);
    EXPECT_EQ(ThrownBy([&] { service->SendEvent("e"); }),
              "Can't resolve parameter: nobody for event: e");
    EXPECT_TRUE(backend_->events.empty());
  }
  table.suppressExceptions = true;
  auto service = Make(table);
  Start(*service);
  service->SendEvent("e");
  ASSERT_EQ(backend_->events.size(), 1u);
  // With suppression the event still goes out, with a fixed text in place of the missing value,
  // and the problem is logged where it would otherwise be thrown.
  EXPECT_EQ(backend_->events[0]->Parameters(),
            (ParameterMap{{"nobody", std::string("value provider not resolved")}}));
  EXPECT_EQ(log_.problems,
            (std::vector<std::string>{"Can't resolve parameter: nobody for event: e."}));
}

TEST_F(AnalyticsServiceTest, AClashingParameterProviderFailsAndKeepsTheIdsBeforeTheClash) {
  qa::EventsContainer table;
  table.eventProfiles.push_back(Profile("e", {"own", "shared"}));
  table.usedEvents.push_back({"e"});
  auto service = Make(table);
  service->RegisterParameterProvider(std::make_shared<TableParameters>(
      std::vector<std::pair<std::string, qa::ParameterValue>>{{"shared", 1}}));
  // The order of the two ids matters: own is added before shared clashes, and it is not taken back
  // when the call throws.
  auto second = std::make_shared<TableParameters>(
      std::vector<std::pair<std::string, qa::ParameterValue>>{{"own", 2}, {"shared", 3}});
  EXPECT_EQ(ThrownBy([&] { service->RegisterParameterProvider(second); }),
            "Parameter with id: shared already added.");
  Start(*service);
  service->SendEvent("e");
  // The value 2 comes from the provider whose registration threw, and shared keeps the 1 of the
  // provider that came first.
  EXPECT_EQ(backend_->events.at(0)->Parameters(), (ParameterMap{{"own", 2}, {"shared", 1}}));
}

TEST_F(AnalyticsServiceTest, AttachedEventsAreMergedUncheckedLaterOnesOverwriting) {
  qa::EventsContainer table;
  table.eventProfiles.push_back(Profile("main", {"a", "b"}, {"first", "second"}));
  table.eventProfiles.push_back(Profile("first", {"b", "c"}));
  table.eventProfiles.push_back(Profile("second", {"c", "d"}));
  // Attaches an id that has no profile. Building and starting the service accept this; the error
  // appears only when the event is sent.
  table.eventProfiles.push_back(Profile("broken", {}, {"missing"}));
  for (const char* id : {"main", "first", "second", "broken"}) table.usedEvents.push_back({id});
  auto service = Make(table);
  auto provider = std::make_shared<TableParameters>(
      std::vector<std::pair<std::string, qa::ParameterValue>>{{"c", 3}});
  service->RegisterParameterProvider(provider);
  Start(*service);
  const ParameterMap values{{"a", 1}, {"b", 2}, {"d", 4}};
  service->SendEvent("main", &values);
  ASSERT_EQ(backend_->events.size(), 1u);
  EXPECT_EQ(backend_->events[0]->Id(), "main");
  // The attached events do not go out on their own but add their parameters to main. Here a, b and
  // d come from the caller and c from the provider, and ids listed by two profiles appear once.
  EXPECT_EQ(backend_->events[0]->Parameters(),
            (ParameterMap{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
  EXPECT_EQ(ThrownBy([&] { service->SendEvent("broken"); }),
            "Attached event with id: missing not registered.");
}

TEST_F(AnalyticsServiceTest, MisuseRaisesTheServiceExceptionWithItsMessage) {
  qa::EventsContainer table = FunnelTable();
  table.eventProfiles.push_back(Profile("plain", {}));
  // This profile leaves out the funnel id and the next one the step id. Parameters are taken by
  // the profile's list, so the value given to SendFunnelEvent never reaches the event and the
  // funnel check finds it missing.
  table.eventProfiles.push_back(Profile("no_funnel_id", {"step_id"}, {}, qa::EventType::Funnel));
  table.eventProfiles.push_back(Profile("no_step", {"funnel_id"}, {}, qa::EventType::Funnel));
  // Has a profile but is left out of the used ids below, so sending it fails as if it had never
  // been registered.
  table.eventProfiles.push_back(Profile("unused", {}));
  for (const char* id : {"plain", "no_funnel_id", "no_step"}) table.usedEvents.push_back({id});
  auto service = Make(table);
  Start(*service);
  const ParameterMap numericFunnel{{"funnel_id", 5}};
  const ParameterMap unknownFunnel{{"funnel_id", std::string("nope")}};
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"Event with id: unused not registered.", [&] { service->SendEvent("unused"); }},
      {"Funnel with id: nope not registered.",
       [&] { service->SendFunnelEvent("Funnel", "nope", "a"); }},
      {"Step with id: z not registered in funnel onboarding.",
       [&] { service->SendFunnelEvent("Funnel", "onboarding", "z"); }},
      {"Can't send funnel event with funnel id null.",
       [&] { service->SendFunnelEvent("no_funnel_id", "onboarding", "a"); }},
      {"Funnel event funnel id parameter is not string.",
       [&] { service->SendEvent("no_step", &numericFunnel); }},
      {"Funnel with id: nope not registered.",
       [&] { service->SendEvent("no_step", &unknownFunnel); }},
      {"Parameter step_id, not presented in funnel event: Analytic Event:\nId: no_step,"
       "Parameters:,\nKey: funnel_id, Value: onboarding\n",
       [&] { service->SendFunnelEvent("no_step", "onboarding", "a"); }},
  };
  for (const auto& [message, action] : cases) EXPECT_EQ(ThrownBy(action), message);
  EXPECT_TRUE(backend_->events.empty());
}

TEST_F(AnalyticsServiceTest, AFunnelStepIsSentOncePerInstallAcrossRestartsUntilClearFunnel) {
  const qa::EventsContainer table = FunnelTable();
  {
    auto service = Make(table);
    Start(*service);
    // Steps may come in any order: b goes out before a, with index 2 from the table and not its
    // place in the sending order.
    service->SendFunnelEvent("Funnel", "onboarding", "b");
    service->SendFunnelEvent("Funnel", "onboarding", "a");
    ASSERT_EQ(backend_->events.size(), 2u);
    EXPECT_EQ(backend_->events[0]->Parameters(),
              (ParameterMap{{"funnel_id", std::string("onboarding")},
                            {"step_id", std::string("b")},
                            {"index", std::string("2")}}));
  }
  // Reopening shows that the marks were written to storage and were not just held by the first
  // service. They are listed in the order in which the steps were passed.
  store_.Reopen();
  EXPECT_EQ(store_->GetString("funnel_event_pass_mark-onboarding"), R"({"steps":["b","a"]})");
  auto service = Make(table);
  Start(*service);
  service->SendFunnelEvent("Funnel", "onboarding", "a");
  // A repeated step is no error for the caller. The event is dropped and one line in the log
  // describes it.
  EXPECT_TRUE(backend_->events.empty());
  ASSERT_EQ(log_.problems.size(), 1u);
  EXPECT_EQ(log_.problems[0],
            "Event Analytic Event:\nId: Funnel,Parameters:,\nKey: funnel_id, Value: onboarding\n"
            "Key: step_id, Value: a\nKey: index, Value: 1\n not sent.");

  service->ClearFunnel();
  EXPECT_FALSE(store_->HasKey("funnel_event_pass_mark-onboarding"));
  // With the marks gone the step counts as new, and the stored list starts again with a alone.
  service->SendFunnelEvent("Funnel", "onboarding", "a");
  EXPECT_EQ(backend_->events.size(), 1u);
  EXPECT_EQ(store_->GetString("funnel_event_pass_mark-onboarding"), R"({"steps":["a"]})");
}

TEST_F(AnalyticsServiceTest, AStepWhoseSendFailsIsNotRecordedAndGoesOutOnTheNextTry) {
  qa::EventsContainer table = FunnelTable();
  // Makes the send fail while the event is being put together, before a back-end is reached; the
  // second half makes the back-end itself fail.
  table.eventProfiles[0].attachedEvents.push_back({"missing"});
  {
    auto service = Make(table);
    Start(*service);
    EXPECT_EQ(ThrownBy([&] { service->SendFunnelEvent("Funnel", "onboarding", "a"); }),
              "Attached event with id: missing not registered.");
  }
  table.eventProfiles[0].attachedEvents.clear();
  auto service = Make(table);
  Start(*service);
  backend_->failSend = true;
  EXPECT_THROW(service->SendFunnelEvent("Funnel", "onboarding", "a"), std::runtime_error);
  // Both failures used this store, so neither of them left a mark. Recording a step before its
  // delivery would lose it for good when the send throws.
  EXPECT_FALSE(store_->HasKey("funnel_event_pass_mark-onboarding"));
  backend_->failSend = false;
  service->SendFunnelEvent("Funnel", "onboarding", "a");
  EXPECT_EQ(backend_->events.size(), 1u);
  // An empty log shows that the last try was not mistaken for a repeat.
  EXPECT_TRUE(log_.problems.empty());
}

TEST_F(AnalyticsServiceTest, AStepQueuedBeforeInitialisationCountsAsPassed) {
  const qa::EventsContainer table = FunnelTable();
  auto service = Make(table);
  service->SendFunnelEvent("Funnel", "onboarding", "a");
  service->SendFunnelEvent("Funnel", "onboarding", "a");
  Start(*service);
  // Both calls came before initialisation, yet a single event arrives and the other leaves a log
  // line. Waiting for delivery first would let the same step into the queue twice.
  EXPECT_EQ(backend_->events.size(), 1u);
  EXPECT_EQ(log_.problems.size(), 1u);
}

TEST_F(AnalyticsServiceTest, RepeatedIdsInTheTableFailWithADuplicateKeyErrorNamingTheId) {
  qa::EventsContainer events;
  events.eventProfiles = {Profile("twice", {}), Profile("twice", {})};
  events.usedEvents = {{"twice"}};
  qa::EventsContainer funnels = FunnelTable();
  funnels.funnelProfiles.push_back(funnels.funnelProfiles[0]);
  qa::EventsContainer steps = FunnelTable();
  // Only the step id repeats; the index 9 is new, so it is the id that has to be unique within a
  // funnel.
  steps.funnelProfiles[0].funnelSteps.push_back({"9", "a"});
  qa::EventsContainer attributes;
  attributes.eventProfiles = {Profile("e", {})};
  attributes.eventProfiles[0].customAttributes = {{"k", "1"}, {"k", "2"}};
  attributes.usedEvents = {{"e"}};
  // The key named is the one that repeats at its own level: the step a and not its funnel, the
  // attribute k and not its event.
  const std::vector<std::pair<const qa::EventsContainer*, std::string>> cases = {
      {&events, "twice"}, {&funnels, "onboarding"}, {&steps, "a"}, {&attributes, "k"}};
  for (const auto& [table, key] : cases) {
    try {
      // Building the service is enough to raise the error, with no need to initialise it or send
      // anything.
      AnalyticsService service(table, nullptr, *store_);
      ADD_FAILURE() << "no error for " << key;
    } catch (const qa::DuplicateKeyError& e) {
      EXPECT_EQ(e.Key(), key);
      EXPECT_NE(std::string(e.what()).find(key), std::string::npos);
    }
  }
}

TEST_F(AnalyticsServiceTest, TheLastServiceBuiltNamesTheFunnelParametersForTheProcess) {
  qa::EventsContainer table = FunnelTable();
  table.funnelParameter = "funnel";
  table.funnelStepParameter = "step";
  table.funnelIndexParameter = "position";
  // The profile has to list the same names the table sets, because the service fills in funnel
  // values by these names.
  table.eventProfiles[0].parameters = {"funnel", "step", "position"};
  auto service = Make(table);
  Start(*service);
  service->SendFunnelEvent("Funnel", "onboarding", "c");
  EXPECT_EQ(qa::AnalyticServiceConstants::FunnelStepParameter, "step");
  EXPECT_EQ(backend_->events.at(0)->Parameters(),
            (ParameterMap{{"funnel", std::string("onboarding")},
                          {"step", std::string("c")},
                          {"position", std::string("3")}}));
  // Building a service without a table puts the default names back for the whole process, even
  // though the earlier service still exists. This also keeps the changed names from reaching tests
  // that run later.
  AnalyticsService defaults(nullptr, nullptr, *store_);
  EXPECT_EQ(qa::AnalyticServiceConstants::FunnelStepParameter, "step_id");
}

TEST_F(AnalyticsServiceTest, ABuiltEventIsCheckedAndFormattedButNotResolved) {
  qa::EventsContainer table = FunnelTable();
  table.eventProfiles.push_back(Profile("plain", {"never_resolved"}));
  table.usedEvents.push_back({"plain"});
  auto service = Make(table);
  Start(*service);
  const qa::JsonAllToOnePackingFormatter packing;
  // A ready-made event brings its own parameters: x goes through without being in the profile, and
  // never_resolved is not looked up, so its lack of a provider raises no error.
  service->SendEvent(std::make_shared<qa::Event>("plain", qa::EventType::Generic,
                                                 ParameterMap{{"x", 1}}, qa::StringMap{}),
                     &packing);
  ASSERT_EQ(backend_->events.size(), 1u);
  const auto& parameters = backend_->events[0]->Parameters();
  ASSERT_EQ(parameters.size(), 1u);
  // The formatter packs all parameters into one entry holding a pointer to a nested map. Both the
  // variant's type and the pointer are checked before the map is read.
  const auto* data = std::get_if<std::shared_ptr<const ParameterMap>>(parameters.Find("data"));
  ASSERT_TRUE(data && *data);
  EXPECT_EQ(**data, (ParameterMap{{"x", 1}}));
}

TEST_F(AnalyticsServiceTest, ThePanelOperationsCallTheInstalledHooks) {
  // The service accepts a null table, which is enough here because the panel calls need no events
  // and no initialisation.
  AnalyticsService service(nullptr, nullptr, *store_);
  service.OpenDiagnosticsPanel();  // nothing installed: nothing happens
  std::vector<std::string> calls;
  service.SetDiagnosticsPanelHooks(
      {[&] { calls.push_back("open"); }, [&] { calls.push_back("close"); }});
  service.OpenDiagnosticsPanel();
  service.CloseDiagnosticsPanel();
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "close"}));
}

}  // namespace
