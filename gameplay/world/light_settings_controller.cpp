/*
 * Copies a light settings asset field by field into the active render settings, which are shared,
 * so each call overwrites what an earlier one set.
 */
#include "gameplay/world/light_settings_controller.h"

#include "engine/render/render_settings.h"
#include "gameplay/world/level_light_settings_config.h"

namespace tarnwell::lighting {

void LightSettingsController::Apply(const LevelLightSettingsConfig* config) {
  if (!config) return;
  auto& settings = engine::render::RenderSettings::Active();
  settings.subtractiveShadowColor = config->RealtimeShadowColor();
  // Assigned as it stands, so the sky box of the previous settings never lingers.
  settings.skybox = config->SkyboxMaterial();
  settings.ambientMode = config->AmbientMode();
  settings.ambientIntensity = config->AmbientIntensity();
  settings.ambientSkyColor = config->AmbientColor();
  settings.ambientGroundColor = config->GroundColor();
  settings.ambientEquatorColor = config->EquatorColor();
  // The renderer has no reflection probes, so the cube map is not handed on.
  settings.fog = config->FogEnabled();
  // The flag is already written at this point, so fog does go off; only its mode, colour,
  // distances and density are left alone.
  if (!config->FogEnabled()) return;
  settings.fogMode = config->FogMode();
  settings.fogColor = config->FogColor();
  settings.fogStartDistance = config->FogStartDistance();
  settings.fogEndDistance = config->FogEndDistance();
  settings.fogDensity = config->FogDensity();
}

}  // namespace tarnwell::lighting
