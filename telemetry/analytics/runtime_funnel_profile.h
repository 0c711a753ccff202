#pragma once

#include <string>
#include <vector>

#include "telemetry/analytics/funnel_steps_storage.h"
#include "telemetry/analytics/i_profiles.h"

namespace quillast::analytics {

// The step id an event carries under AnalyticServiceConstants::FunnelStepParameter; fails when
// it is missing or not text.
const std::string& FunnelStepOf(const IEvent& event);

// The service's own copy of a funnel profile, with the funnel's passed steps.
class RuntimeFunnelProfile final : public IRuntimeFunnelProfile {
 public:
  // Reads the funnel's record at once. A step id twice fails with DuplicateKeyError.
  RuntimeFunnelProfile(const IFunnelProfile& profile, engine::scene::SettingsStore& store);

  std::string FunnelId() const override { return storage_.FunnelId(); }
  std::vector<StepIndexPair> FunnelSteps() const override { return steps_; }
  const StringMap& StepsIndexPairs() const override { return stepsIndexPairs_; }

  // The funnel gate: false for a step already passed. The step is recorded by MarkPassed.
  bool CanSend(const IEvent& event) const override;
  void MarkPassed(const std::string& stepId) override { storage_.AddStep(stepId); }
  void Clear() override { storage_.Clear(); }

 private:
  std::vector<StepIndexPair> steps_;
  StringMap stepsIndexPairs_;
  FunnelStepsStorage storage_;
};

}  // namespace quillast::analytics
