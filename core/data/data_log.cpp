/*
 * Sends each message to the matching callback if one is set, otherwise to the engine's log, never
 * to both.
 */
#include "core/data/data_log.h"

#include "engine/scene/log.h"

namespace tarnwell::core::data {

void DataLog::Log(const std::string& message) const {
  if (info) return info(message);
  engine::scene::Log(message);
}

void DataLog::LogError(const std::string& message) const {
  if (error) return error(message);
  engine::scene::LogError(message);
}

}  // namespace tarnwell::core::data
