/*
 * Gives holders their guns on request, after seeding the side sets of holders that have none.
 * LoadGun clears the gun parent, picks the configuration and fills the ammunition, while Arm
 * creates the model and links it to the holder. Everything ends up in GunHolderComp, and the
 * request is removed once handled, even when no gun could be made.
 */
#include "gameplay/combat/load_gun_system.h"

#include <cmath>

#include "core/common/common_components.h"
#include "core/config/gun_config.h"
#include "core/mono_links/mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/gun.h"

namespace tarnwell::core::ecs::guns {

void LoadGunSystem::Run(engine::ecs::EcsSystems&) {
  auto& holders = holders_.Pool<shoot::GunHolderComp>();
  for (int entity : holders_) {
    shoot::GunHolderComp& gun = holders.Get(entity);
    // A filled optional marks the holder as seeded, so later changes to alwaysAttack do not reach
    // either set.
    if (gun.autoAttackFractions) continue;
    gun.autoAttackFractions.emplace(gun.alwaysAttack.begin(), gun.alwaysAttack.end());
    gun.alwaysAttackSet.emplace(gun.alwaysAttack.begin(), gun.alwaysAttack.end());
  }
  auto& requests = requests_.Pool<LoadGunComp>();
  for (int entity : requests_) {
    LoadGun(entity, requests.Get(entity).gunConfig);
    requests.Del(entity);
  }
}

void LoadGunSystem::LoadGun(int holder, std::shared_ptr<const configs::GunConfig> config) {
  shoot::GunHolderComp& gun = world_->GetPool<shoot::GunHolderComp>().Get(holder);
  // Radii within 0.001 of each other count as equal, which spares the collider a needless write.
  if (auto* sphere = gun.sphereCollider.Get();
      sphere && gun.useDetectRadius && std::abs(sphere->Radius() - gun.detectRadius) > 0.001f) {
    sphere->SetRadius(gun.detectRadius);
  }
  if (auto* parent = gun.gunParent.Get()) {
    // Counting down keeps the remaining indices valid even if a child leaves the parent at once;
    // three children are visited as 2, 1, 0. Everything under the parent goes, not just the last
    // gun.
    for (std::size_t i = parent->ChildCount(); i-- > 0;) {
      engine::scene::Object::Destroy(
          engine::scene::Ref<engine::scene::Object>(&parent->GetChild(i).GetGameObject()));
    }
  }
  if (!config && config_) {
    // The configuration lives as long as the game's; the pointer does not own it.
    config = std::shared_ptr<const configs::GunConfig>(std::shared_ptr<void>(),
                                                       &config_->DefaultNpcGunConfig);
  }
  // Stored before the null check, so a holder with no configuration at all loses its previous one
  // too.
  gun.gunConfig = config;
  if (!config) return;
  Arm(holder, gun, *config);
  // Filled even if Arm returned early, so ammunition does not depend on the model having loaded.
  gun.inClip = config->gunClipSize;
  gun.inAmmo = config->gunAmmoSize;
}

void LoadGunSystem::Arm(int holder, shoot::GunHolderComp& gun, const configs::GunConfig& config) {
  if (config.gunPrefab.empty()) return;
  engine::scene::Ref<engine::scene::GameObject> prefab;
  if (scene_) prefab = scene_->GetResources().Load<engine::scene::GameObject>(config.gunPrefab);
  if (!prefab) {
    engine::scene::LogError("Gun configuration '" + config.title + "': template '" +
                            config.gunPrefab + "' does not load; the holder stays unarmed");
    return;
  }
  auto object = engine::scene::Instantiate(prefab, gun.gunParent);
  if (!object) return;
  gun.gunObject = object;
  gun.gun = object->GetComponent<Gun>();
  gun.gunMonoEntity = object->GetComponent<mono_links::MonoEntity>();
  // Without a Gun component on the model, the holder's spawn point stays as it was.
  if (gun.gun) gun.bulletSpawnPoint = gun.gun->bulletSpawnPoint;
  mono_links::MonoEntity* mono = gun.gunMonoEntity.Get();
  if (mono && !mono->Made()) {
    // Made here as the object factory would, so the gun's entity belongs to this world only.
    const int entity = world_->NewEntity();
    world_->GetPool<common::GameObjectComp>().Add(entity) = {
        object, engine::scene::Ref<engine::scene::Transform>(&object->GetTransform()),
        gun.gunMonoEntity, false};
    mono->Make(*world_, entity);
  }
  if (!mono || !mono->Made() || !world_->IsEntityAlive(mono->Entity())) return;
  auto& damages = world_->GetPool<damage::DamageComp>();
  // Damage is credited just when the gun's entity already has DamageComp; none is added here.
  if (damages.Has(mono->Entity()))
    damages.Get(mono->Entity()).dealerEntity = world_->PackEntity(holder);
}

}  // namespace tarnwell::core::ecs::guns
