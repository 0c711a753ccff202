/*
 * Installs a loader that turns a JSON file into a light settings asset owned by the world. The
 * stored numbers are checked first, then the sky box material is loaded, and both go into the
 * asset.
 */
#include "gameplay/world/level_light_settings_config.h"

#include <stdexcept>

#include "engine/render/material_asset.h"
#include "engine/serial/config_asset.h"

namespace tarnwell::lighting {
namespace {

// The valid numbers have a gap: 2 is refused, so a plain range check would not do.
bool KnownAmbientMode(int mode) {
  return mode == 0 || mode == 1 || mode == 3 || mode == 4;
}

}  // namespace

void InstallLightSettingsLoader(engine::scene::World& world) {
  using engine::scene::Resources;
  world.GetResources().RegisterLoader<LevelLightSettingsConfig>(
      {".json"},
      [](const Resources::LoadRequest& request) -> engine::scene::Ref<engine::scene::Object> {
        auto data = engine::serial::LoadConfigAsset<LevelLightSettingsData>(request.file);
        const std::string file = request.file.string();
        // Must come before the asset is built, since its accessors cast the number to the enum
        // unchecked.
        if (!KnownAmbientMode(data._ambientMode)) {
          throw engine::serial::ConfigAssetError(file, "/_ambientMode",
                                                 "not an ambient mode (0, 1, 3 or 4)");
        }
        if (data._fogMode < 1 || data._fogMode > 3) {
          throw engine::serial::ConfigAssetError(file, "/_fogMode", "not a fog mode (1, 2 or 3)");
        }
        // Reads the path out of `data`, so it has to run before `data` is moved into the asset.
        auto skybox = engine::render::LoadMaterial(request.world, data._skyboxMaterial);
        auto asset = std::make_unique<LevelLightSettingsConfig>(std::move(data), std::move(skybox));
        asset->SetName(request.path);
        return request.world.AdoptAsset(std::move(asset));
      });
}

}  // namespace tarnwell::lighting
