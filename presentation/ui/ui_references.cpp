/*
 * Checks references and logs an error for a missing one, remembering the reported keys so that
 * repeated checks do not flood the log.
 */
#include "presentation/ui/ui_references.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"

namespace tarnwell::ui_system {

bool MissingReferences::Require(bool present, const engine::scene::Component& owner,
                                std::string_view field) {
  if (present) return true;
  ReportOnce(owner, field, std::string(field) + " is not set");
  return false;
}

void MissingReferences::ReportOnce(const engine::scene::Component& owner, std::string_view key,
                                   std::string_view message) {
  // Require, Service and direct callers share this list, so a key reported by one silences the
  // others.
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.emplace_back(key);
  engine::scene::LogError(engine::scene::TypeName(typeid(owner)) + " on '" +
                          owner.GetGameObject().Path() + "': " + std::string(message));
}

}  // namespace tarnwell::ui_system
