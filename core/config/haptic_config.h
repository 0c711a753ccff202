/*
 * Gives the haptic presets a JSON form by name and defines the records that choose a preset per
 * event. The name table sits in the enumeration's own namespace because nlohmann finds conversions
 * through the namespace of the type.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/haptics/haptics.h"

namespace engine::haptics {

// Presets are stored by name in configuration assets and scene files.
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

}  // namespace engine::haptics

namespace tarnwell::core::configs {

using engine::haptics::HapticPreset;

struct CarHapticConfig {
  float SpeedThreshold = 0;
  float Cooldown = 0;
  // A missing key gives HeavyImpact, but an unknown name gives None, the first row of the preset
  // table.
  HapticPreset HitPreset = HapticPreset::HeavyImpact;
  HapticPreset ExplosionPreset = HapticPreset::Failure;
};

struct HapticConfig {
  // A partial object is completed from CarHapticConfig's own initialisers: one with only Cooldown
  // 0.5 still gets HeavyImpact and Failure.
  CarHapticConfig CarHaptic;
  // This exact spelling is the JSON key; under another name the stored choice would be ignored and
  // MediumImpact used.
  HapticPreset DefaulUIButtonPreset = HapticPreset::MediumImpact;
  HapticPreset PlayerDamagePreset = HapticPreset::MediumImpact;
  HapticPreset ItemCollectPreset = HapticPreset::LightImpact;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CarHapticConfig, SpeedThreshold, Cooldown,
                                                HitPreset, ExplosionPreset)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HapticConfig, CarHaptic, DefaulUIButtonPreset,
                                                PlayerDamagePreset, ItemCollectPreset)

}  // namespace tarnwell::core::configs
