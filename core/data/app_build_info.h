#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/data/data_log.h"

namespace engine::scene {
class Resources;
}

namespace tarnwell::build_info {

struct AppBuildInfo {
  std::string BuildNumber;
  std::string BuildBranch;
  std::string BuildTime;

  // The text of the resource "AppBuildInfo", or nothing when it does not exist.
  using TextLoader = std::function<std::optional<std::string>()>;

  // Reads the build information. Absent or malformed information leaves the fields empty and
  // returns false; malformed text is reported.
  static bool TryReadInfo(AppBuildInfo& info, const TextLoader& load,
                          const core::data::DataLog& log = {});
  // The same from the text resource "AppBuildInfo".
  static bool TryReadInfo(AppBuildInfo& info, engine::scene::Resources& resources,
                          const core::data::DataLog& log = {});
};

}  // namespace tarnwell::build_info
