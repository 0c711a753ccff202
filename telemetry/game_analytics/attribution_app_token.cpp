/*
 * Gets the attribution token from the environment or, failing that, from the shipped JSON asset. A
 * failed read of the asset ends in a log line and an empty token, so the caller needs no error
 * handling for it.
 */
#include "telemetry/game_analytics/attribution_app_token.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/serial/config_asset.h"

namespace tarnwell::analytics {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AttributionSettings, appToken)

std::optional<std::string> AttributionAppTokenFromEnvironment() {
  const char* value = std::getenv(kAttributionAppTokenVariable);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::string ReadAttributionAppToken(engine::scene::Resources& resources,
                                    const std::optional<std::string>& fromEnvironment,
                                    std::string_view path) {
  // A variable that is set but empty still counts as given, so the asset isn't read.
  if (fromEnvironment) return *fromEnvironment;
  try {
    // A bad path and a missing file are thrown so that they share the handler below with parse
    // errors.
    if (auto why = engine::scene::Resources::CheckPath(path)) throw std::runtime_error(*why);
    const auto file = resources.FindFile(path, {".json"});
    if (!file) throw std::runtime_error("not found");
    return engine::serial::LoadConfigAsset<AttributionSettings>(*file).appToken;
  } catch (const std::exception& e) {
    // The message names the file and field only, never a token.
    engine::scene::LogError("attribution settings '" + std::string(path) + "': " + e.what() +
                            "; events go out without an app token");
    return {};
  }
}

}  // namespace tarnwell::analytics
