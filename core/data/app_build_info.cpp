/*
 * Reads build details from a JSON text. The resource overload only wraps its lookup in a loader,
 * so parsing and error reports stay in the other one.
 */
#include "core/data/app_build_info.h"

#include <nlohmann/json.hpp>

#include "engine/scene/resources.h"

namespace tarnwell::build_info {
namespace {

// Absent and null members read as empty, but one of another type, such as a number, makes get
// throw and so rejects the whole text.
std::string StringMember(const nlohmann::json& j, const char* name) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return {};
  return it->get<std::string>();
}

}  // namespace

bool AppBuildInfo::TryReadInfo(AppBuildInfo& info, const TextLoader& load,
                               const core::data::DataLog& log) {
  info = AppBuildInfo();
  const std::optional<std::string> text = load ? load() : std::nullopt;
  if (!text) return false;
  try {
    const nlohmann::json j = nlohmann::json::parse(*text);
    // Lookups on an array would find nothing and pass as three empty fields, so a non-object joins
    // the parse errors below.
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "not a JSON object", &j);
    // Filled separately so that a bad later member leaves info empty, not half read.
    AppBuildInfo read;
    read.BuildNumber = StringMember(j, "BuildNumber");
    read.BuildBranch = StringMember(j, "BuildBranch");
    read.BuildTime = StringMember(j, "BuildTime");
    info = std::move(read);
    return true;
  } catch (const nlohmann::json::exception& e) {
    log.LogError(std::string("AppBuildInfo is malformed: ") + e.what());
    return false;
  }
}

bool AppBuildInfo::TryReadInfo(AppBuildInfo& info, engine::scene::Resources& resources,
                               const core::data::DataLog& log) {
  return TryReadInfo(
      info,
      [&resources]() -> std::optional<std::string> {
        const auto asset = resources.Load<engine::scene::TextAsset>("AppBuildInfo");
        if (!asset) return std::nullopt;
        return asset->Text();
      },
      log);
}

}  // namespace tarnwell::build_info
