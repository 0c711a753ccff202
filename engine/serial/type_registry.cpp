/*
 * Stores component types under their names and finds them, and their declared fields, for the
 * scene reader. The lookups return pointers into the stored entries, or null when nothing matches,
 * so the registry keeps ownership.
 */
#include "engine/serial/type_registry.h"

#include <stdexcept>

namespace engine::serial {

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

void TypeRegistry::Add(ComponentType type) {
  if (type.name.empty()) throw std::logic_error("a component type needs a name");
  auto it = byName_.find(type.name);
  if (it != byName_.end()) {
    if (it->second.type == type.type) return;  // registering twice is harmless
    throw std::logic_error("component type name '" + type.name + "' is registered twice");
  }
  byName_.emplace(type.name, std::move(type));
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

// Scans the whole table, since it is keyed by name. A type added under two names yields whichever
// entry comes first.
const ComponentType* TypeRegistry::Find(std::type_index type) const {
  for (const auto& [name, t] : byName_) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, t] : byName_) out.push_back(name);
  return out;
}

}  // namespace engine::serial
