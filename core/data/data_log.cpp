#include "core/data/data_log.h"

#include <cstdio>

namespace tarnwell::core::data {

void DataLog::Log(const std::string& message) const {
  if (info) return info(message);
  std::fprintf(stdout, "%s\n", message.c_str());
}

void DataLog::LogError(const std::string& message) const {
  if (error) return error(message);
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace tarnwell::core::data
