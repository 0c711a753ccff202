#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/config/enemies_config.h"
#include "core/config/gun_config.h"
#include "core/config/haptic_config.h"
#include "core/config/items_config.h"
#include "core/config/levels_config.h"
#include "core/config/player_config.h"
#include "core/config/tutorial_config.h"
#include "core/config/upgrades_config.h"
#include "core/config/world_objects_state_config.h"
#include "core/utils/curves/animation_curve.h"
#include "core/utils/curves/double_curve_evaulator.h"

namespace engine::scene {
class Resources;
}

namespace tarnwell::core::configs {

struct PlayerAnimationConfig {
  float GrowAnimationDuration = 0;
  int GrowAnimationEasing = 0;  // an easing of the tween library, by number
};

struct MagnetConfig {
  float Radius = 30;
  glm::vec2 DistortionMinMax{0.1f, 1};
  glm::vec2 SpeedMinMax{1.1f, 1.6f};
  float DistortionHeightNormalizer = 20;
  float MagnetObjectTargetScale = 0.2f;
  float RotationSpeed = 360;
};

struct DestructiblesConfig {
  float DestroyOnDestructionTime = 0;
  float Friction = 0;
  float MaxImpulse = 0;
};

// The root of the game's tuning. Templates, materials, effects and the input actions are
// resource paths below assets/resources/ (empty: none); nested configurations are held inline.
struct GameConfig {
  std::string InputActionAsset;
  std::string PlayerPrefab;
  std::string BulletPrefab;
  float UnitSpeed = 10;
  float CarHitSpeedLimit = 0;
  float BulletImpactForce = 100;
  float DeadImpulse = 0;
  float DeadSleepTime = 3;
  int DeadLayer = 0;
  float BlockHealthRegenTime = 3;
  int FractureObjectsLayer = 0;
  std::string FractureMaterial;
  float VoxelMass = 1;
  float FractureLifetime = 5;
  glm::vec2 FractureObjectsMassMinMax{1, 2};
  float VoxelsRecoverDistance = 120;
  std::string DestructionEffectPrefab;
  std::string DestructionHitEffectPrefab;
  std::string HumanDamageParticlesPrefab;
  std::string CorpseDisappearEffectPrefab;
  std::string PlayerDisappearEffectPrefab;
  std::string PlayerLevelUpEffectPrefab;
  GunConfig DefaultNpcGunConfig;
  float DisableSpawnerDistance = 25;
  float EnableSpawnerDistance = 50;
  float DespawnDistance = 50;
  AnimationCurve GunDamageDistribution;
  std::string DefaultCameraRigPrefab;
  bool UseCameraDirection = false;
  float WasdBackAngleLimit = 45;
  bool MaxSteering = false;
  DoubleCurveEvaulator SpeedSteeringMultiplier;
  float OptimizeDistance = 50;
  AnimationCurve CarRelativeVelocityDestructionRadius;
  float CarSmokePercentage = 0.25f;
  float CarFireTime = 3;
  float CarFlipTime = 3;
  std::string QuestTargetSmallPrefab;
  std::string CarMaterial;
  std::string CarDestroyedMaterial;
  float CarExplosionRadius = 0;
  float CarExplosionImpulse = 0;
  float CarExplosionDamage = 0;
  float ExplosionDestructionRadiusMult = 0;
  float ExplosionDestructionImpulse = 0;
  std::string LevelRestrictedPanelPrefab;
  float ResetAgroTime = 5;
  float StandUpTime = 1.5f;
  float MoveBonesTime = 0.5f;
  float NpcRagDollTime = 5;
  float NpcCorpseDelayTime = 10;
  float CarExplodedVfxDelay = 5;
  std::string DamageNumberPrefab;
  std::string NoAmmoTextPrefab;
  std::string CollectItemNumberPrefab;
  configs::PlayerConfig PlayerConfig;
  configs::PlayerAnimationConfig PlayerAnimationConfig;
  configs::TutorialConfig TutorialConfig;
  configs::ItemsConfig ItemsConfig;
  configs::EnemiesConfig EnemiesConfig;
  configs::MagnetConfig MagnetConfig;
  configs::HapticConfig HapticConfig;
  LevelsConfig Levels;
  configs::WorldObjectsStateConfig WorldObjectsStateConfig;
  configs::DestructiblesConfig DestructiblesConfig;
  float ExplosionUpwardMod = 0;
  float ExplosionTorque = 500;
  UpgradesConfig upgradesConfig;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerAnimationConfig, GrowAnimationDuration,
                                                GrowAnimationEasing)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MagnetConfig, Radius, DistortionMinMax, SpeedMinMax,
                                                DistortionHeightNormalizer, MagnetObjectTargetScale,
                                                RotationSpeed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DestructiblesConfig, DestroyOnDestructionTime,
                                                Friction, MaxImpulse)

// More fields than the defaulting macro takes, so written out by hand in the same style.
void to_json(nlohmann::json& j, const GameConfig& c);
void from_json(const nlohmann::json& j, GameConfig& c);

// The shipped configuration's resource path.
inline constexpr const char* kGameConfigResource = "Configs/GameConfig";

// Reads a GameConfig asset; throws engine::serial::ConfigAssetError naming the file and field.
GameConfig LoadGameConfig(const std::filesystem::path& file);
// Reads the GameConfig at a resource path and parses its upgrade tables from the resources.
// Throws std::runtime_error (a ConfigAssetError for the asset itself) naming what is wrong.
GameConfig LoadGameConfig(engine::scene::Resources& resources,
                          std::string_view path = kGameConfigResource);

// Reads text assets (CSV tables) by resource path; a missing or refused one throws.
UpgradesConfig::TextLoader ResourceTextLoader(engine::scene::Resources& resources);

}  // namespace tarnwell::core::configs
