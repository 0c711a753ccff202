/*
 * Describes a gun as data and gives it a JSON form. Both enumerations are stored by name through
 * their tables, and the record is stored by member name with the initialisers as fallback. The
 * tables stand ahead of the record's macro because nlohmann would otherwise convert an enumeration
 * as a number.
 */
#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/serial/config_asset.h"

namespace tarnwell::core::configs {

// Cold to Heavy run from 0 to 4 without gaps and None lies below them, so a value must be checked
// before it serves as an index.
enum class GunCategory : std::int32_t {
  None = -1,
  Cold = 0,
  Light = 1,
  Defence = 2,
  Attack = 3,
  Heavy = 4
};
// A name not in the table reads as the first entry, so an unknown category becomes Cold, not None.
// Keep Cold first, or that fallback changes.
NLOHMANN_JSON_SERIALIZE_ENUM(GunCategory, {{GunCategory::Cold, "Cold"},
                                           {GunCategory::None, "None"},
                                           {GunCategory::Light, "Light"},
                                           {GunCategory::Defence, "Defence"},
                                           {GunCategory::Attack, "Attack"},
                                           {GunCategory::Heavy, "Heavy"}})

enum class GunAnimationType : std::int32_t {
  EmptyHands = 0,
  MeleeWeapon = 1,
  OneHandGun = 2,
  TwoHandsGun = 3,
  HeavyTwoHandsGun = 4,
  RocketLauncher = 5
};
// An unknown name reads as EmptyHands, the first entry. An enumerator added without a row here
// would also be written as EmptyHands.
NLOHMANN_JSON_SERIALIZE_ENUM(GunAnimationType,
                             {{GunAnimationType::EmptyHands, "EmptyHands"},
                              {GunAnimationType::MeleeWeapon, "MeleeWeapon"},
                              {GunAnimationType::OneHandGun, "OneHandGun"},
                              {GunAnimationType::TwoHandsGun, "TwoHandsGun"},
                              {GunAnimationType::HeavyTwoHandsGun, "HeavyTwoHandsGun"},
                              {GunAnimationType::RocketLauncher, "RocketLauncher"}})

// One gun. Templates and sprites are resource paths below assets/resources/. The level
// restriction is kept as its JSON record for the restrictions service to read.
struct GunConfig {
  GunCategory category = GunCategory::Cold;
  // The braces build a JSON object with level 0, not an array, because the inner pair starts with
  // a string. A record in the file replaces this one whole; the two are not merged.
  nlohmann::json levelRestriction = {{"level", 0}};
  int price = 0;
  std::string sprite;
  std::string title;
  std::string gunPrefab;
  bool rangeWeapon = true;
  float attackRadius = 1;
  float autoAimRange = 20;
  float upTime = 1;
  float downTime = 1;
  float bulletImpulse = 10;
  float bulletDestructionRadius = 0.1f;
  float bulletLifetime = 3;
  float bulletDelay = 0.25f;
  float reloadTime = 3;
  float bulletDamage = 1;
  // The damage figures are read independently and not derived from each other: a file that gives
  // only bulletDamageMax 8 keeps bulletDamageMin 1 and bulletDamage 1.
  int bulletDamageMin = 1;
  int bulletDamageMax = 1;
  int gunClipSize = 0;
  int gunAmmoSize = 0;
  bool forceShowAmmo = false;
  GunAnimationType animationType = GunAnimationType::EmptyHands;
  // Stored as a plain number, unlike the presets in the haptic configuration, which are stored by
  // name.
  int haptic = -1;  // a haptic preset; -1 is none
  std::string bulletPrefab;
  bool customBulletPrefab = false;
  glm::vec2 bulletSpread{0, 0};
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GunConfig, category, levelRestriction, price,
                                                sprite, title, gunPrefab, rangeWeapon, attackRadius,
                                                autoAimRange, upTime, downTime, bulletImpulse,
                                                bulletDestructionRadius, bulletLifetime,
                                                bulletDelay, reloadTime, bulletDamage,
                                                bulletDamageMin, bulletDamageMax, gunClipSize,
                                                gunAmmoSize, forceShowAmmo, animationType, haptic,
                                                bulletPrefab, customBulletPrefab, bulletSpread)

}  // namespace tarnwell::core::configs
