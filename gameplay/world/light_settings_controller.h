#pragma once

namespace tarnwell::lighting {

class LevelLightSettingsConfig;

// Writes a light settings asset into the engine's global render settings.
class LightSettingsController {
 public:
  LightSettingsController() = delete;

  // Does nothing without a configuration. With fog off, the fog values in effect stay.
  static void Apply(const LevelLightSettingsConfig* levelLightSettingsConfig);
};

}  // namespace tarnwell::lighting
