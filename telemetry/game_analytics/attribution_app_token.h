#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::scene {
class Resources;
}

namespace tarnwell::analytics {

// The attribution app token is a setting, never editor data: the environment variable when it
// is set, else the value shipped in the attribution settings asset. It is kept in memory only.
inline constexpr const char* kAttributionAppTokenVariable = "TARNWELL_ATTRIBUTION_APP_TOKEN";
inline constexpr std::string_view kAttributionSettingsPath = "Analytics/AttributionSettings";

struct AttributionSettings {
  std::string appToken;
};

// The variable's value, when it is set.
std::optional<std::string> AttributionAppTokenFromEnvironment();

// `fromEnvironment` when given; else the shipped value. A missing or damaged settings asset is
// logged naming the file, and the token is then empty (events still go out, without one).
std::string ReadAttributionAppToken(engine::scene::Resources& resources,
                                    const std::optional<std::string>& fromEnvironment,
                                    std::string_view path = kAttributionSettingsPath);

}  // namespace tarnwell::analytics
