#pragma once

#include <functional>
#include <string>

namespace tarnwell::core::data {

// Where saved-data code reports what it does and what went wrong. Empty members fall back to the
// game's log.
struct DataLog {
  std::function<void(const std::string&)> info;
  std::function<void(const std::string&)> error;

  void Log(const std::string& message) const;
  void LogError(const std::string& message) const;
};

}  // namespace tarnwell::core::data
