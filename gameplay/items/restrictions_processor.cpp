/*
 * Keeps one processor per record type in a hash map and dispatches each record through it by
 * run-time type. A list is reduced to single-record checks that must all succeed. Processors have
 * to be registered, by the constructor, Initialize or AddProcessor, before records of their type
 * can pass.
 */
#include "gameplay/items/restrictions_processor.h"

#include <stdexcept>
#include <string>

#include "gameplay/items/player_level_restrictions.h"

namespace tarnwell::core::restrictions {

RestrictionsProcessor::RestrictionsProcessor(
    std::vector<std::shared_ptr<IRestrictionProcessor>> processors) {
  for (auto& processor : processors) {
    // Read before the pointer is moved into the map, which leaves `processor` empty.
    const std::type_index type = processor->RestrictionType();
    if (!_processorsCache.emplace(type, std::move(processor)).second) {
      throw std::invalid_argument(std::string("RestrictionsProcessor: two processors for ") +
                                  type.name());
    }
  }
}

void RestrictionsProcessor::Initialize() {
  // A processor already given to the constructor for this type stays in force, because
  // AddProcessor doesn't replace.
  AddProcessor(std::make_shared<PlayerLevelRangeRestriction::Processor>());
  AddProcessor(std::make_shared<PlayerLevelRestriction::Processor>());
}

void RestrictionsProcessor::AddProcessor(std::shared_ptr<IRestrictionProcessor> processor) {
  const std::type_index type = processor->RestrictionType();
  _processorsCache.try_emplace(type, std::move(processor));
}

void RestrictionsProcessor::RemoveProcessor(std::type_index processorType) {
  _processorsCache.erase(processorType);
}

bool RestrictionsProcessor::IsPasses(const RestrictionList* restrictions) const {
  if (!restrictions) return true;
  for (const auto& restriction : *restrictions) {
    if (!IsPasses(restriction.get())) return false;
  }
  return true;
}

bool RestrictionsProcessor::IsPasses(const IRestrictionDef* restriction) const {
  if (!restriction) return true;
  // An exact match: a processor for a base class isn't found for a derived record.
  const auto found = _processorsCache.find(std::type_index(typeid(*restriction)));
  if (found == _processorsCache.end()) return false;
  return found->second->IsPasses(*restriction);
}

}  // namespace tarnwell::core::restrictions
