/*
 * Converts the root configuration to and from JSON and loads it from disk. One field list is
 * expanded once for writing and once for reading, so both directions use the same keys. The
 * resource overload resolves a path and hands the file to the other overload, which parses it and
 * checks the size table. Only the resource overload then calls Init on the upgrades, with a loader
 * that reads text from the same resources.
 */
#include "core/config/game_config.h"

#include <stdexcept>

#include "engine/scene/resources.h"
#include "engine/serial/config_asset.h"

namespace tarnwell::core::configs {

// Applies the macro passed as X to each listed field. A field added to GameConfig must be added
// here too, otherwise it compiles but is neither written nor read and stays at its initialiser.
// The spelling, case included, becomes the JSON key.
#define TARNWELL_GAME_CONFIG_FIELDS(X)                                                             \
  X(InputActionAsset)                                                                              \
  X(PlayerPrefab)                                                                                  \
  X(BulletPrefab)                                                                                  \
  X(UnitSpeed) X(CarHitSpeedLimit) X(BulletImpactForce) X(DeadImpulse) X(DeadSleepTime) X(         \
      DeadLayer) X(BlockHealthRegenTime) X(FractureObjectsLayer) X(FractureMaterial) X(VoxelMass)  \
      X(FractureLifetime) X(FractureObjectsMassMinMax) X(VoxelsRecoverDistance) X(                 \
          DestructionEffectPrefab) X(DestructionHitEffectPrefab) X(HumanDamageParticlesPrefab)     \
          X(CorpseDisappearEffectPrefab) X(PlayerDisappearEffectPrefab) X(                         \
              PlayerLevelUpEffectPrefab) X(DefaultNpcGunConfig) X(DisableSpawnerDistance)          \
              X(EnableSpawnerDistance) X(DespawnDistance) X(GunDamageDistribution) X(              \
                  DefaultCameraRigPrefab) X(UseCameraDirection) X(WasdBackAngleLimit)              \
                  X(MaxSteering) X(SpeedSteeringMultiplier) X(OptimizeDistance) X(                 \
                      CarRelativeVelocityDestructionRadius) X(CarSmokePercentage) X(CarFireTime)   \
                      X(CarFlipTime) X(QuestTargetSmallPrefab) X(CarMaterial)                      \
                          X(CarDestroyedMaterial) X(CarExplosionRadius) X(CarExplosionImpulse) X(  \
                              CarExplosionDamage) X(ExplosionDestructionRadiusMult)                \
                              X(ExplosionDestructionImpulse) X(LevelRestrictedPanelPrefab) X(      \
                                  ResetAgroTime) X(StandUpTime) X(MoveBonesTime) X(NpcRagDollTime) \
                                  X(NpcCorpseDelayTime) X(CarExplodedVfxDelay)                     \
                                      X(DamageNumberPrefab) X(NoAmmoTextPrefab)                    \
                                          X(CollectItemNumberPrefab) X(PlayerConfig)               \
                                              X(PlayerAnimationConfig) X(TutorialConfig)           \
                                                  X(ItemsConfig) X(EnemiesConfig) X(MagnetConfig)  \
                                                      X(HapticConfig) X(Levels)                    \
                                                          X(WorldObjectsStateConfig)               \
                                                              X(DestructiblesConfig)               \
                                                                  X(ExplosionUpwardMod)            \
                                                                      X(ExplosionTorque)           \
                                                                          X(upgradesConfig)

void to_json(nlohmann::json& j, const GameConfig& c) {
  // Starting from an empty object drops whatever j held before.
  j = nlohmann::json::object();
// The # operator turns the field name into the key: UnitSpeed becomes j["UnitSpeed"] =
// c.UnitSpeed.
#define TARNWELL_WRITE(field) j[#field] = c.field;
  TARNWELL_GAME_CONFIG_FIELDS(TARNWELL_WRITE)
#undef TARNWELL_WRITE
}

void from_json(const nlohmann::json& j, GameConfig& c) {
  // Missing keys fall back to a fresh GameConfig, not to what c held. If c.UnitSpeed was 25 and
  // the JSON has no such key, it becomes 10.
  const GameConfig defaults;
// Only an absent key uses the default; a present value that cannot be converted to the field's
// type throws.
#define TARNWELL_READ(field) c.field = j.value(#field, defaults.field);
  TARNWELL_GAME_CONFIG_FIELDS(TARNWELL_READ)
#undef TARNWELL_READ
}

#undef TARNWELL_GAME_CONFIG_FIELDS

GameConfig LoadGameConfig(const std::filesystem::path& file) {
  GameConfig config = engine::serial::LoadConfigAsset<GameConfig>(file);
  // Without a size level the monster's size can be neither chosen nor applied.
  if (config.PlayerConfig.SizeData.empty()) {
    // The size table is empty by default, so a file that leaves out PlayerConfig or its SizeData
    // ends here as well, not just one with an empty list.
    throw engine::serial::ConfigAssetError(file.string(), "/PlayerConfig/SizeData",
                                           "no size level");
  }
  return config;
}

GameConfig LoadGameConfig(engine::scene::Resources& resources, std::string_view path) {
  // A refused path is reported with the reason CheckPath gives, before any file is searched for.
  if (auto why = engine::scene::Resources::CheckPath(path)) throw std::runtime_error(*why);
  // Resource paths are given without an extension, as in Configs/GameConfig; the accepted one is
  // supplied here.
  const auto file = resources.FindFile(path, {".json"});
  if (!file) throw std::runtime_error("configuration '" + std::string(path) + "' not found");
  // Going through the file overload applies the size level check here too, before the upgrade
  // tables are touched.
  GameConfig config = LoadGameConfig(*file);
  config.upgradesConfig.Init(ResourceTextLoader(resources));
  return config;
}

UpgradesConfig::TextLoader ResourceTextLoader(engine::scene::Resources& resources) {
  // The resources are captured by reference, so the returned loader must not be called after they
  // are gone.
  return [&resources](const std::string& path) {
    // The type requested here and the one in the cast below must change together, because
    // static_cast does not check it.
    const auto asset = resources.LoadOrThrow(typeid(engine::scene::TextAsset), path);
    return static_cast<const engine::scene::TextAsset&>(*asset).Text();
  };
}

}  // namespace tarnwell::core::configs
