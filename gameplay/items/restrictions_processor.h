#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/services/service_locator.h"
#include "gameplay/items/restriction_def.h"

namespace tarnwell::core::restrictions {

// Evaluates restriction records by handing each to the processor registered for its exact
// run-time type. Main thread only.
class RestrictionsProcessor : public IInitializableService {
 public:
  RestrictionsProcessor() = default;
  // Keyed by each processor's type, in order; two processors for one type are a programming
  // error (std::invalid_argument).
  explicit RestrictionsProcessor(std::vector<std::shared_ptr<IRestrictionProcessor>> processors);

  // Registers the player-level range and player-level processors.
  void Initialize() override;

  // Ignored when the type already has a processor: the first registration stays.
  void AddProcessor(std::shared_ptr<IRestrictionProcessor> processor);
  void RemoveProcessor(std::type_index processorType);

  // A null or empty list passes; otherwise every record must pass, checked in order up to the
  // first that fails.
  bool IsPasses(const RestrictionList* restrictions) const;
  bool IsPasses(const RestrictionList& restrictions) const { return IsPasses(&restrictions); }
  // A null record passes; a record of a type without a processor fails.
  bool IsPasses(const IRestrictionDef* restriction) const;

 private:
  std::unordered_map<std::type_index, std::shared_ptr<IRestrictionProcessor>> _processorsCache;
};

}  // namespace tarnwell::core::restrictions
