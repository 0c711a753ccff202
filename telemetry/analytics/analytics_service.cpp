/*
 * Sends analytics events that are described by registered profiles. Profiles and providers are
 * registered first, and Initialize closes registration once the back-ends are up. A send by id
 * looks up the profile, fills its parameters, asks CanSend, merges the attached events and passes
 * the result to Hand, which formats it, gives it to the composite provider and records the funnel
 * step. A ready-made event joins at the CanSend check, and SendFunnelEvent builds the funnel
 * parameters and then sends by id.
 */
#include "telemetry/analytics/analytics_service.h"

#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "telemetry/analytics/event.h"
#include "telemetry/analytics/parameters_formatters.h"

namespace quillast::analytics {
namespace {

constexpr const char* kNotResolvedValue = "value provider not resolved";

}  // namespace

AnalyticsService::AnalyticsService(const IEventsContainer* container,
                                   std::shared_ptr<const IParametersFormatter> formatter)
    : AnalyticsService(container, std::move(formatter), engine::scene::SettingsStore::Main()) {}

// `store` is kept by address and used again for profiles registered later, so it must outlive the
// service. A null formatter is replaced by an EmptyParametersFormatter, which is why Hand can
// dereference defaultFormatter_ unchecked.
AnalyticsService::AnalyticsService(const IEventsContainer* container,
                                   std::shared_ptr<const IParametersFormatter> formatter,
                                   engine::scene::SettingsStore& store)
    : defaultFormatter_(formatter ? std::move(formatter)
                                  : std::make_shared<EmptyParametersFormatter>()),
      store_(&store) {
  if (container) {
    if (auto settings = container->Settings()) settings_ = *settings;
  }
  // Set even without a container, from the default settings. The names are shared by the whole
  // process, so the service constructed last decides them for all.
  AnalyticServiceConstants::FunnelParameter = settings_.FunnelEvenParameter;
  AnalyticServiceConstants::FunnelStepParameter = settings_.FunnelEventStepParameter;
  AnalyticServiceConstants::FunnelIndexParameter = settings_.FunnelEventIndexParameter;
  if (!container) return;
  for (const IEventProfile* profile : container->EventProfiles()) AddEventProfile(*profile);
  for (const IFunnelProfile* profile : container->FunnelProfiles()) AddFunnelProfile(*profile);
}

void AnalyticsService::AddEventProfile(const IEventProfile& profile) {
  auto runtime = std::make_unique<RuntimeEventProfile>(profile, *store_);
  // The map holds a plain pointer to the heap object, which stays valid when eventProfiles_ grows
  // or `runtime` is moved into it. On a duplicate id nothing is inserted and the new profile is
  // dropped.
  if (!eventProfileById_.emplace(runtime->Id(), runtime.get()).second) {
    throw DuplicateKeyError(runtime->Id());
  }
  eventProfiles_.push_back(std::move(runtime));
}

void AnalyticsService::AddFunnelProfile(const IFunnelProfile& profile) {
  const std::string id = profile.FunnelId();
  if (funnelProfileById_.contains(id)) throw DuplicateKeyError(id);
  auto runtime = std::make_unique<RuntimeFunnelProfile>(profile, *store_);
  funnelProfileById_.emplace(id, runtime.get());
  funnelProfiles_.push_back(std::move(runtime));
}

// The pointers belong to the service and are valid only while it lives; they come in registration
// order.
std::vector<const IEventProfile*> AnalyticsService::EventProfiles() const {
  std::vector<const IEventProfile*> profiles;
  for (const auto& profile : eventProfiles_) profiles.push_back(profile.get());
  return profiles;
}

std::vector<const IFunnelProfile*> AnalyticsService::FunnelProfiles() const {
  std::vector<const IFunnelProfile*> profiles;
  for (const auto& profile : funnelProfiles_) profiles.push_back(profile.get());
  return profiles;
}

void AnalyticsService::OpenDiagnosticsPanel() {
  if (panelHooks_.open) panelHooks_.open();
}

void AnalyticsService::CloseDiagnosticsPanel() {
  if (panelHooks_.close) panelHooks_.close();
}

void AnalyticsService::ThrowIfInitialized(const char* message) const {
  if (initialized_) throw AnalyticsServiceException(message);
}

AnalyticsService& AnalyticsService::RegisterEventProfile(const IEventProfile& profile) {
  ThrowIfInitialized("Can't register event profile after initialization.");
  const std::string id = profile.EventId();
  // Checked here so that a repeated id is reported as an AnalyticsServiceException;
  // AddEventProfile alone would throw DuplicateKeyError, as it does for the container's profiles.
  if (eventProfileById_.contains(id)) {
    throw AnalyticsServiceException("Event profile with id: " + id + " already registered.");
  }
  AddEventProfile(profile);
  return *this;
}

AnalyticsService& AnalyticsService::RegisterParameterProvider(
    std::shared_ptr<IAnalyticsParametersProvider> parametersProvider) {
  ThrowIfInitialized("Can't register parameter provider after initialization.");
  for (const std::string& id : parametersProvider->ParametersId()) {
    if (providerById_.contains(id)) {
      throw AnalyticsServiceException("Parameter with id: " + id + " already added.");
    }
    // The map's plain pointer is kept alive by the shared pointer in parameters_. A provider of
    // two ids gets two entries in each.
    providerById_.emplace(id, parametersProvider.get());
    parameters_.emplace_back(id, parametersProvider);
  }
  return *this;
}

AnalyticsService& AnalyticsService::RegisterAnalyticsProvider(
    std::shared_ptr<IAnalyticsProvider> analyticsProvider) {
  ThrowIfInitialized("Can't register analytics provider after initialization.");
  composite_.RegisterAnalyticsProvider(std::move(analyticsProvider));
  return *this;
}

AnalyticsService& AnalyticsService::RegisterFunnelProfile(const IFunnelProfile& profile) {
  ThrowIfInitialized("Can't register funnel profile after initialization.");
  AddFunnelProfile(profile);
  return *this;
}

engine::tasks::Task<> AnalyticsService::Initialize(base::IProgressReceiver& progressReceiver) {
  // By index: a provider registered meanwhile is appended and never initialised by this run.
  const std::size_t count = parameters_.size();
  for (std::size_t i = 0; i < count; ++i) parameters_[i].second->Initialize();
  co_await composite_.Initialize(progressReceiver);
  // Reached only when the back-ends' initialisation finishes without throwing. Until then
  // registration stays open, and sends are accepted as well, since they do not look at this flag.
  initialized_ = true;
}

RuntimeEventProfile* AnalyticsService::FindProfile(const std::string& id) const {
  const auto it = eventProfileById_.find(id);
  return it == eventProfileById_.end() ? nullptr : it->second;
}

RuntimeEventProfile& AnalyticsService::ProfileOf(const std::string& id) const {
  RuntimeEventProfile* profile = FindProfile(id);
  if (!profile) throw AnalyticsServiceException("Event with id: " + id + " not registered.");
  return *profile;
}

// Walks the ids the profile lists, so a caller's value under an unlisted id is dropped. For each
// id a registered provider wins over the caller's value. A funnel event therefore needs the funnel
// parameter names among its profile's ids, or CanSend will not find them.
ParameterMap AnalyticsService::PrepareParameters(const RuntimeEventProfile& profile,
                                                 const ParameterMap* additionalValues) {
  ParameterMap parameters;
  parameters.reserve(profile.ParameterIds().size());
  for (const std::string& id : profile.ParameterIds()) {
    // An id listed twice is resolved once.
    if (parameters.Contains(id)) continue;
    if (const auto provider = providerById_.find(id); provider != providerById_.end()) {
      parameters.Add(id, provider->second->GetValue(id));
      continue;
    }
    if (const ParameterValue* value = additionalValues ? additionalValues->Find(id) : nullptr) {
      parameters.Add(id, *value);
      continue;
    }
    const std::string message = "Can't resolve parameter: " + id + " for event: " + profile.Id();
    // With SuppressExceptions set, the event still goes out, carrying a placeholder text for this
    // parameter.
    if (!settings_.SuppressExceptions) throw AnalyticsServiceException(message);
    engine::scene::LogWarning(message + ".");
    parameters.Add(id, std::string(kNotResolvedValue));
  }
  return parameters;
}

// Only decides; it records nothing, so a refused event or a later failure leaves the funnel step
// open. A funnel event must carry the id of a registered funnel as a string, otherwise this
// throws.
AnalyticsService::Verdict AnalyticsService::CanSend(const RuntimeEventProfile& profile,
                                                    const IEvent& event) const {
  Verdict verdict;
  // A generic event leaves `funnel` null, which tells Hand that there is no step to record.
  if (event.EventType() == EventType::Generic) {
    verdict.allowed = profile.CanSend(event);
    return verdict;
  }
  const ParameterValue* value = event.Parameters().Find(AnalyticServiceConstants::FunnelParameter);
  if (!value) throw AnalyticsServiceException("Can't send funnel event with funnel id null.");
  const auto* funnelId = std::get_if<std::string>(value);
  if (!funnelId) throw AnalyticsServiceException("Funnel event funnel id parameter is not string.");
  const auto funnel = funnelProfileById_.find(*funnelId);
  if (funnel == funnelProfileById_.end()) {
    throw AnalyticsServiceException("Funnel with id: " + *funnelId + " not registered.");
  }
  // Both rules are asked before the results are combined; joining the calls with && would skip the
  // funnel's when the profile refuses.
  const bool profileAllows = profile.CanSend(event);
  const bool funnelAllows = funnel->second->CanSend(event);
  verdict.allowed = profileAllows && funnelAllows;
  if (verdict.allowed) {
    verdict.funnel = funnel->second;
    verdict.stepId = FunnelStepOf(event);
  }
  return verdict;
}

void AnalyticsService::Hand(std::shared_ptr<IEvent> event, const IParametersFormatter* formatter,
                            const Verdict& verdict) {
  // Formatting comes after CanSend, which needs the funnel id still in its string form. It works
  // on the event itself, so an event object passed in by a caller is changed too.
  event->ReformatParameters(formatter ? *formatter : *defaultFormatter_);
  composite_.SendEvent(std::shared_ptr<const IEvent>(std::move(event)));
  // Only now, with the event queued or delivered to every back-end, is the step passed.
  if (verdict.funnel) verdict.funnel->MarkPassed(verdict.stepId);
}

void AnalyticsService::SendEvent(const std::string& id, const ParameterMap* additionalValues,
                                 const IParametersFormatter* parametersFormatter) {
  const RuntimeEventProfile& profile = ProfileOf(id);
  auto event =
      std::make_shared<Event>(profile.Id(), profile.EventType(),
                              PrepareParameters(profile, additionalValues), profile.Attributes());
  // Judged before the merge below, so attached parameters have no say in whether the event may go.
  const Verdict verdict = CanSend(profile, *event);
  if (!verdict.allowed) {
    engine::scene::LogWarning("Event " + event->ToString() + " not sent.");
    return;
  }
  // Every attached id is resolved before Hand is called, so an unregistered one throws with
  // nothing sent and no step recorded.
  for (const std::string& attachedId : profile.AttachedEventIds()) {
    const RuntimeEventProfile* attached = FindProfile(attachedId);
    if (!attached) {
      throw AnalyticsServiceException("Attached event with id: " + attachedId + " not registered.");
    }
    // Attached events add parameters, filled from the same caller values, but not their profiles'
    // attributes. Their own sending rules are not asked.
    const Event attachedEvent(attached->Id(), attached->EventType(),
                              PrepareParameters(*attached, additionalValues), StringMap());
    event->Merge(attachedEvent);
  }
  Hand(std::move(event), parametersFormatter, verdict);
}

// The event's parameters are used as they stand: providers are not consulted and attached events
// are not merged. Its id must still belong to a registered profile.
void AnalyticsService::SendEvent(std::shared_ptr<IEvent> event,
                                 const IParametersFormatter* formatter) {
  const RuntimeEventProfile& profile = ProfileOf(event->Id());
  const Verdict verdict = CanSend(profile, *event);
  if (!verdict.allowed) {
    engine::scene::LogWarning("Event " + event->ToString() + " not sent.");
    return;
  }
  Hand(std::move(event), formatter, verdict);
}

// The caller names only the funnel and the step; the step's index comes from the funnel profile.
// The funnel rule applies only if the profile of `eventId` is not of the Generic type, because
// CanSend goes by that type.
void AnalyticsService::SendFunnelEvent(const std::string& eventId, const std::string& funnelId,
                                       const std::string& stepId,
                                       const IParametersFormatter* formatter) {
  const auto funnel = funnelProfileById_.find(funnelId);
  if (funnel == funnelProfileById_.end()) {
    throw AnalyticsServiceException("Funnel with id: " + funnelId + " not registered.");
  }
  const std::string* index = funnel->second->StepsIndexPairs().Find(stepId);
  if (!index) {
    throw AnalyticsServiceException("Step with id: " + stepId + " not registered in funnel " +
                                    funnelId + ".");
  }
  ParameterMap values;
  values.Set(AnalyticServiceConstants::FunnelParameter, funnelId);
  values.Set(AnalyticServiceConstants::FunnelIndexParameter, *index);
  values.Set(AnalyticServiceConstants::FunnelStepParameter, stepId);
  // `values` is a local passed by address, which works because SendEvent copies what it needs into
  // the event before it returns.
  SendEvent(eventId, &values, formatter);
}

// Clears every registered funnel, not a chosen one.
void AnalyticsService::ClearFunnel() {
  for (const auto& funnel : funnelProfiles_) funnel->Clear();
}

}  // namespace quillast::analytics
