/*
 * Gates funnel events by step: the step id is read from the event's parameters and looked up among
 * the passed steps in the storage. CanSend changes nothing, so asking twice gives the same answer
 * until MarkPassed or Clear is called.
 */
#include "telemetry/analytics/runtime_funnel_profile.h"

#include "telemetry/analytics/i_event.h"

namespace quillast::analytics {

const std::string& FunnelStepOf(const IEvent& event) {
  const std::string& name = AnalyticServiceConstants::FunnelStepParameter;
  const ParameterValue* value = event.Parameters().Find(name);
  if (!value) {
    throw AnalyticsServiceException("Parameter " + name +
                                    ", not presented in funnel event: " + event.ToString());
  }
  const auto* step = std::get_if<std::string>(value);
  if (!step) throw AnalyticsServiceException("Funnel event step parameter is not string.");
  // The reference points into the event's own parameters, so it must not be used after the event
  // is gone.
  return *step;
}

RuntimeFunnelProfile::RuntimeFunnelProfile(const IFunnelProfile& profile,
                                           engine::scene::SettingsStore& store)
    : steps_(profile.FunnelSteps()), storage_(profile.FunnelId(), store) {
  // Add, unlike Set, rejects a repeated step instead of overwriting its index.
  for (const StepIndexPair& pair : steps_) stepsIndexPairs_.Add(pair.step, pair.index);
}

bool RuntimeFunnelProfile::CanSend(const IEvent& event) const {
  return !storage_.ContainsStep(FunnelStepOf(event));
}

}  // namespace quillast::analytics
