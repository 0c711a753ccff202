#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "telemetry/analytics/i_profiles.h"

namespace quillast::analytics {

struct EventReference {
  std::string eventId;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventReference, eventId)

struct Parameter {
  std::string parameterId;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Parameter, parameterId)

// A group of parameter ids many events share; `name` is its category name.
struct ParametersCategory {
  std::string name;
  std::vector<Parameter> parameters;
  const std::string& CategoryName() const { return name; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ParametersCategory, name, parameters)

struct CustomAttribute {
  std::string key;
  std::string value;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CustomAttribute, key, value)

// One event of the table.
struct EventProfile final : IEventProfile {
  EventProfile() = default;
  // Each attribute becomes a CustomAttribute, each attached id an EventReference.
  EventProfile(std::string id, analytics::EventType type, std::vector<Parameter> observable,
               std::vector<ParametersCategory> categoryList, std::vector<std::string> parameterIds,
               const StringMap& attributes, const std::vector<std::string>& attached);

  std::string eventId;
  analytics::EventType eventType = analytics::EventType::Generic;
  std::vector<Parameter> observableParameters;
  std::vector<ParametersCategory> categories;
  std::vector<std::string> parameters;
  std::vector<CustomAttribute> customAttributes;
  std::vector<EventReference> attachedEvents;

  analytics::EventType EventType() const override { return eventType; }
  std::string EventId() const override { return eventId; }
  // Observable parameters, then each category's, then `parameters`; repeats kept.
  std::vector<std::string> Parameters() const override;
  // A repeated key fails with DuplicateKeyError.
  StringMap CustomAttributes() const override;
  std::vector<std::string> AttachedEvents() const override;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventProfile, eventId, eventType,
                                                observableParameters, categories, parameters,
                                                customAttributes, attachedEvents)

struct FunnelProfile final : IFunnelProfile {
  FunnelProfile() = default;
  // Step i pairs with index i; arrays of different lengths fail with std::invalid_argument.
  // With either array absent the funnel has no steps.
  FunnelProfile(std::string id, const std::vector<std::string>* steps,
                const std::vector<std::string>* indexes);

  std::string funnelId;
  std::vector<StepIndexPair> funnelSteps;
  // Where the generated constants of the funnel's steps are kept; for the authoring tool.
  std::string constantsFileAsset;

  std::string FunnelId() const override { return funnelId; }
  std::vector<StepIndexPair> FunnelSteps() const override { return funnelSteps; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(FunnelProfile, funnelId, funnelSteps,
                                                constantsFileAsset)

// The event table: a configuration asset.
struct EventsContainer final : IEventsContainer {
  bool suppressExceptions = false;
  std::string funnelParameter = AnalyticServiceConstants::DefaultFunnelParameter;
  std::string funnelIndexParameter = AnalyticServiceConstants::DefaultFunnelIndexParameter;
  std::string funnelStepParameter = AnalyticServiceConstants::DefaultFunnelStepParameter;
  std::vector<EventReference> usedEvents;
  std::vector<EventProfile> eventProfiles;
  std::vector<FunnelProfile> funnelProfiles;
  std::vector<ParametersCategory> categories;
  std::string notImplementedParameters;
  bool _hasNotImplementedParameters = false;

  // Only the profiles in use, in table order.
  std::vector<const IEventProfile*> EventProfiles() const override;
  std::vector<const IFunnelProfile*> FunnelProfiles() const override;
  const std::vector<ParametersCategory>& ParametersCategories() const { return categories; }
  std::optional<AnalyticServiceSettings> Settings() const override;
  bool HasNotImplementedParameters() const { return _hasNotImplementedParameters; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventsContainer, suppressExceptions,
                                                funnelParameter, funnelIndexParameter,
                                                funnelStepParameter, usedEvents, eventProfiles,
                                                funnelProfiles, categories,
                                                notImplementedParameters,
                                                _hasNotImplementedParameters)

// The observable parameter ids of every profile (used or not) that no declared list holds,
// each once: sets the container's flag and its text (the ids joined with ", ").
// `declaredParameters` are the id lists the parameter providers declare.
void ValidateParameters(EventsContainer& container,
                        const std::vector<std::vector<std::string>>& declaredParameters);

}  // namespace quillast::analytics
