/*
 * Looks up texts by key and counts each request, found or not.
 */
#include "engine/sdk/remote_settings.h"

namespace engine::sdk {

std::string RemoteSettings::GetText(const std::string& key) const {
  ++reads_;
  const auto it = texts_.find(key);
  return it == texts_.end() ? std::string() : it->second;
}

}  // namespace engine::sdk
