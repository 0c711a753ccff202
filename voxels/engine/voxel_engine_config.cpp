/*
 * Keeps one process-wide copy of the engine settings behind a mutex and fills it from a JSON asset
 * on first use. Getters and Set go through Loaded, which triggers that single load, while
 * LoadConfig writes straight to the store. Reading is all or nothing: the file is parsed and
 * checked into a separate value, which replaces the stored one only on success.
 */
#include "voxels/engine/voxel_engine_config.h"

#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/log.h"

#ifndef TARNWELL_ASSETS_DIR
#define TARNWELL_ASSETS_DIR "assets"
#endif

namespace quillast::voxel_engine {
namespace {

struct Settings {
  std::mutex mutex;
  // Zero / false until loaded: a missing asset leaves them so.
  VoxelEngineConfigData data{false, 0, 0, 0.0f, 0.0f, 0};
};

// A function-local static is built on the first call, in a thread-safe way, whatever the
// initialisation order of other globals.
Settings& Store() {
  static Settings settings;
  return settings;
}

// The static initialiser runs once, and other threads wait for it. LoadConfig must therefore use
// Store and not Loaded or Current, or it would re-enter an initialisation still in progress.
Settings& Loaded() {
  static const bool once = [] {
    VoxelEngineConfig::LoadConfig(std::filesystem::path(TARNWELL_ASSETS_DIR) / "resources");
    return true;
  }();
  (void)once;
  return Store();
}

template <class T>
void ReadField(const nlohmann::json& j, const char* name, T& out, double min,
               const std::filesystem::path& file) {
  // A missing field keeps the default already in out.
  if (!j.contains(name)) return;
  const nlohmann::json& v = j.at(name);
  // An integer is accepted for a float field, so a mass of 1 is valid, but 1.5 is refused for an
  // int field and 1 for a bool.
  const bool ok = std::is_same_v<T, bool>
                      ? v.is_boolean()
                      : (std::is_integral_v<T> ? v.is_number_integer() : v.is_number());
  if (!ok) {
    throw std::runtime_error(file.string() + ": field \"" + name + "\" has the wrong type");
  }
  out = v.get<T>();
  if constexpr (!std::is_same_v<T, bool>) {
    if (static_cast<double>(out) < min) {
      throw std::runtime_error(file.string() + ": field \"" + name + "\" is below " +
                               std::to_string(min));
    }
  }
}

}  // namespace

VoxelEngineConfigData ReadVoxelEngineConfig(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
  }
  if (!j.is_object()) throw std::runtime_error(file.string() + ": not a JSON object");
  // Starts from the defaults of a new asset, not from the zeros of the store: a file with just
  // MaxFracturesPerObject 5 yields 5, mass 1.0 and cool-down 0.2.
  VoxelEngineConfigData d;
  ReadField(j, "RunJointsCheckTask", d.RunJointsCheckTask, 0, file);
  ReadField(j, "MaxFracturesPerObject", d.MaxFracturesPerObject, 0, file);
  ReadField(j, "IncreaseFractureSizeRadiusThreshold", d.IncreaseFractureSizeRadiusThreshold, 0,
            file);
  ReadField(j, "DefaultVoxelMass", d.DefaultVoxelMass, 0, file);
  ReadField(j, "ColliderUpdateCooldown", d.ColliderUpdateCooldown, 0, file);
  ReadField(j, "FracturesSolverDefaultIterations", d.FracturesSolverDefaultIterations, 1, file);
  return d;
}

void VoxelEngineConfig::LoadConfig(const std::filesystem::path& resourcesRoot) {
  const std::filesystem::path file = resourcesRoot / (std::string(ConfigResourcePath) + ".json");
  std::error_code ec;
  // With the error code overload, a path that cannot be queried counts as absent instead of
  // throwing.
  if (!std::filesystem::exists(file, ec)) return;
  try {
    const VoxelEngineConfigData data = ReadVoxelEngineConfig(file);
    // Taken after parsing, so readers do not wait for file access.
    std::lock_guard lock(Store().mutex);
    Store().data = data;
  } catch (const std::exception& e) {
    engine::scene::LogError(std::string("VoxelEngineConfig: ") + e.what());
  }
}

VoxelEngineConfigData VoxelEngineConfig::Current() {
  Settings& s = Loaded();
  std::lock_guard lock(s.mutex);
  return s.data;
}

void VoxelEngineConfig::Set(const VoxelEngineConfigData& data) {
  // Loading first keeps a later first use from overwriting the values set here.
  Settings& s = Loaded();
  std::lock_guard lock(s.mutex);
  s.data = data;
}

// Each getter takes its own snapshot. Callers that need several values from the same state should
// call Current once.
bool VoxelEngineConfig::RunJointsCheckTask() {
  return Current().RunJointsCheckTask;
}
int VoxelEngineConfig::MaxFracturesPerObject() {
  return Current().MaxFracturesPerObject;
}
int VoxelEngineConfig::IncreaseFractureSizeRadiusThreshold() {
  return Current().IncreaseFractureSizeRadiusThreshold;
}
float VoxelEngineConfig::DefaultVoxelMass() {
  return Current().DefaultVoxelMass;
}
int VoxelEngineConfig::FracturesSolverDefaultIterations() {
  return Current().FracturesSolverDefaultIterations;
}
float VoxelEngineConfig::ColliderUpdateCooldown() {
  return Current().ColliderUpdateCooldown;
}

}  // namespace quillast::voxel_engine
