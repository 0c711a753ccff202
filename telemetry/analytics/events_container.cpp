/*
 * Serves event and funnel profiles and settings from the configured lists, and checks the
 * configured parameters against those that providers declare. The getters build a new list at each
 * call, but the container's profile lists hold pointers into its own vectors. Those pointers
 * become invalid when the vectors reallocate or the container is destroyed.
 */
#include "telemetry/analytics/events_container.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace quillast::analytics {

EventProfile::EventProfile(std::string id, analytics::EventType type,
                           std::vector<Parameter> observable,
                           std::vector<ParametersCategory> categoryList,
                           std::vector<std::string> parameterIds, const StringMap& attributes,
                           const std::vector<std::string>& attached)
    : eventId(std::move(id)),
      eventType(type),
      observableParameters(std::move(observable)),
      categories(std::move(categoryList)),
      parameters(std::move(parameterIds)) {
  // Attributes and attached ids are stored as lists of small records; CustomAttributes and
  // AttachedEvents turn them back into a map and plain ids.
  for (const auto& [key, value] : attributes) customAttributes.push_back({key, value});
  for (const std::string& attachedId : attached) attachedEvents.push_back({attachedId});
}

// Ids come in the order observable, categories, plain list, with repeats kept: observable a, a
// category with b and plain a give a, b, a.
std::vector<std::string> EventProfile::Parameters() const {
  std::vector<std::string> ids;
  for (const Parameter& parameter : observableParameters) ids.push_back(parameter.parameterId);
  for (const ParametersCategory& category : categories) {
    for (const Parameter& parameter : category.parameters) ids.push_back(parameter.parameterId);
  }
  ids.insert(ids.end(), parameters.begin(), parameters.end());
  return ids;
}

StringMap EventProfile::CustomAttributes() const {
  StringMap attributes;
  for (const CustomAttribute& attribute : customAttributes) {
    attributes.Add(attribute.key, attribute.value);
  }
  return attributes;
}

std::vector<std::string> EventProfile::AttachedEvents() const {
  std::vector<std::string> ids;
  for (const EventReference& reference : attachedEvents) ids.push_back(reference.eventId);
  return ids;
}

FunnelProfile::FunnelProfile(std::string id, const std::vector<std::string>* steps,
                             const std::vector<std::string>* indexes)
    : funnelId(std::move(id)) {
  // If either array is null the funnel simply has no steps; only two present arrays are compared
  // in length.
  if (!steps || !indexes) return;
  if (steps->size() != indexes->size()) {
    throw std::invalid_argument("Funnel steps and indexes arrays must have the same length.");
  }
  // Pairs are filled index first: indexes 1, 2 with steps start, end give {1, start} and {2, end}.
  for (std::size_t i = 0; i < steps->size(); ++i)
    funnelSteps.push_back({(*indexes)[i], (*steps)[i]});
}

std::vector<const IEventProfile*> EventsContainer::EventProfiles() const {
  std::vector<const IEventProfile*> used;
  // Bound by reference, so the address taken below is that of the stored profile. The result
  // follows the order of eventProfiles: profiles c, b, a with used events a, b give b, a.
  for (const EventProfile& profile : eventProfiles) {
    const bool inUse = std::any_of(usedEvents.begin(), usedEvents.end(),
                                   [&](const auto& ref) { return ref.eventId == profile.eventId; });
    if (inUse) used.push_back(&profile);
  }
  return used;
}

std::vector<const IFunnelProfile*> EventsContainer::FunnelProfiles() const {
  std::vector<const IFunnelProfile*> funnels;
  for (const FunnelProfile& profile : funnelProfiles) funnels.push_back(&profile);
  return funnels;
}

std::optional<AnalyticServiceSettings> EventsContainer::Settings() const {
  // The constructor takes the funnel name before the step name, unlike the order of the struct's
  // fields. All three names are strings, so a swap would still compile.
  return AnalyticServiceSettings(suppressExceptions, funnelParameter, funnelStepParameter,
                                 funnelIndexParameter);
}

// Checks the observable parameters of every profile, used or not; category and plain parameters
// are not looked at.
void ValidateParameters(EventsContainer& container,
                        const std::vector<std::vector<std::string>>& declaredParameters) {
  std::set<std::string> declared;
  for (const auto& list : declaredParameters) declared.insert(list.begin(), list.end());
  std::vector<std::string> missing;
  for (const EventProfile& profile : container.eventProfiles) {
    for (const Parameter& parameter : profile.observableParameters) {
      const std::string& id = parameter.parameterId;
      if (declared.contains(id)) continue;
      // Searching the list keeps first-seen order without repeats: with b declared, observable a,
      // b, c, a gives "a, c".
      if (std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
    }
  }
  // Both results are rewritten on each run, so nothing remains from an earlier check; with no
  // missing ids they are false and an empty text.
  container._hasNotImplementedParameters = !missing.empty();
  container.notImplementedParameters.clear();
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) container.notImplementedParameters += ", ";
    container.notImplementedParameters += missing[i];
  }
}

}  // namespace quillast::analytics
