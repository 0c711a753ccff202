/*
 * Sets up a level's camera rig and lights as its scene awakes. A rig is sought first in the remote
 * override and then in the game configuration's default; each candidate path goes through
 * LoadRigTemplate, which logs why it fails, and then through InstantiateRig, which copies the
 * template into this level's scene. LevelsManager must be registered with the service locator
 * before this component awakes.
 */
#include "core/levels/level_entry_point.h"

#include <optional>
#include <string>

#include "core/config/game_config.h"
#include "core/levels/levels_manager.h"
#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/camera/remote_camera_config_provider.h"
#include "gameplay/world/level_light_settings_config.h"
#include "gameplay/world/light_settings_controller.h"

namespace tarnwell::core::levels {

using camera::CameraRig;
using engine::scene::Ref;

namespace {

// The rig template at a resource path, or none with an error saying why.
Ref<CameraRig> LoadRigTemplate(engine::scene::World& world, const std::string& path,
                               const char* what) {
  // CheckPath returns a reason only for a path it refuses, so a refused path never reaches the
  // loader.
  if (auto why = engine::scene::Resources::CheckPath(path)) {
    engine::scene::LogError(std::string(what) + " '" + path + "' is refused: " + *why);
    return {};
  }
  auto object = world.GetResources().Load<engine::scene::GameObject>(path);
  if (!object) {
    engine::scene::LogError(std::string(what) + " '" + path + "' names no template");
    return {};
  }
  auto rig = object->GetComponent<CameraRig>();
  if (!rig) {
    engine::scene::LogError(std::string(what) + " '" + path +
                            "' names a template without CameraRig");
  }
  return rig;
}

}  // namespace

void LevelEntryPoint::DeclareFields(engine::serial::Fields<LevelEntryPoint>&) {}

void LevelEntryPoint::Awake() {
  // Registered even when no rig could be made, so the call does not depend on the outcome; the
  // override flag lets it replace the entry of an earlier level.
  ServiceLocator::Reg(CreateCameraRig(), /*overrideService=*/true);
  ApplyLevelLightSettings();
}

Ref<CameraRig> LevelEntryPoint::CreateCameraRig() {
  auto& world = GetWorld();
  const auto* gameConfig = ServiceLocator::Get<configs::GameConfig>();
  camera::RemoteCameraConfigProvider provider;
  std::optional<camera::RemoteCameraConfig> remote;
  Ref<CameraRig> rig;
  // `remote` is read only after a successful pull, since it may be empty otherwise.
  if (provider.TryPullRemoteData(remote)) {
    if (auto rigTemplate = LoadRigTemplate(world, remote->Prefab, "CamOverrideConfig rig")) {
      rig = InstantiateRig(rigTemplate);
    }
  }
  // Reached with an empty rig in three cases: there was no override, its template did not load, or
  // the copy failed. A bad override therefore falls back to the default.
  if (!rig && gameConfig) {
    if (auto rigTemplate =
            LoadRigTemplate(world, gameConfig->DefaultCameraRigPrefab, "DefaultCameraRigPrefab")) {
      rig = InstantiateRig(rigTemplate);
    }
  }
  return rig;
}

Ref<CameraRig> LevelEntryPoint::InstantiateRig(const Ref<CameraRig>& rigTemplate) {
  auto rig = engine::scene::Instantiate(rigTemplate);
  if (!rig) return {};
  auto& object = rig->GetGameObject();
  object.SetName(rigTemplate->GetGameObject().Name());
  // A copy lands in the active scene (the boot scene); it belongs to this level's.
  GetWorld().Scenes().MoveGameObjectToScene(object, GetGameObject().GetScene());
  return rig;
}

void LevelEntryPoint::ApplyLevelLightSettings() {
  const configs::LevelConfig* level = ServiceLocator::Get<LevelsManager>()->CurrentLevel();
  // No current level and a level that names no light settings are treated alike: Apply gets null.
  if (!level || level->LightSettings.empty()) {
    lighting::LightSettingsController::Apply(nullptr);
    return;
  }
  auto config =
      GetWorld().GetResources().Load<lighting::LevelLightSettingsConfig>(level->LightSettings);
  lighting::LightSettingsController::Apply(config.Get());
}

}  // namespace tarnwell::core::levels
