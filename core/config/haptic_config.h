#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace tarnwell::core::configs {

// The haptics library's preset kinds, stored by name.
enum class HapticPreset : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = -1
};
NLOHMANN_JSON_SERIALIZE_ENUM(HapticPreset, {{HapticPreset::None, "None"},
                                            {HapticPreset::Selection, "Selection"},
                                            {HapticPreset::Success, "Success"},
                                            {HapticPreset::Warning, "Warning"},
                                            {HapticPreset::Failure, "Failure"},
                                            {HapticPreset::LightImpact, "LightImpact"},
                                            {HapticPreset::MediumImpact, "MediumImpact"},
                                            {HapticPreset::HeavyImpact, "HeavyImpact"},
                                            {HapticPreset::RigidImpact, "RigidImpact"},
                                            {HapticPreset::SoftImpact, "SoftImpact"}})

struct CarHapticConfig {
  float SpeedThreshold = 0;
  float Cooldown = 0;
  HapticPreset HitPreset = HapticPreset::HeavyImpact;
  HapticPreset ExplosionPreset = HapticPreset::Failure;
};

struct HapticConfig {
  CarHapticConfig CarHaptic;
  HapticPreset DefaulUIButtonPreset = HapticPreset::MediumImpact;
  HapticPreset PlayerDamagePreset = HapticPreset::MediumImpact;
  HapticPreset ItemCollectPreset = HapticPreset::LightImpact;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CarHapticConfig, SpeedThreshold, Cooldown,
                                                HitPreset, ExplosionPreset)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HapticConfig, CarHaptic, DefaulUIButtonPreset,
                                                PlayerDamagePreset, ItemCollectPreset)

}  // namespace tarnwell::core::configs
