/*
 * Gives components of the player, ragdolls, spawning and the size and score rules a link class of
 * their own, each a MonoLink around one component type. RegisterMonsterTypes makes them known to
 * the type registry by name.
 */
#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/monster/score_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/monster/target_components.h"
#include "gameplay/world/spawn_components.h"

namespace tarnwell::core::ecs::player {
// The component has no fields; RespawnPlayerSystem reads the spawn pose from the transform of the
// entity that carries it.
class PlayerSpawnPointLink final : public mono_links::MonoLink<PlayerSpawnPointComp> {};
}  // namespace tarnwell::core::ecs::player
namespace tarnwell::core::ecs::rag_doll {
class RagDollLink final : public mono_links::MonoLink<RagDollComp> {};
}  // namespace tarnwell::core::ecs::rag_doll
namespace tarnwell::core::ecs::vulkrag {
class ScoreLink final : public mono_links::MonoLink<ScoreComp> {};
class MagnetPointLink final : public mono_links::MonoLink<MagnetPointComp> {};
class InitSizeLink final : public mono_links::MonoLink<InitSizeComp> {};
// On an entity with health, a player body smaller than the required size has its contact record
// dropped, so the touch has no effect.
class DamageSizeRequirementLink final : public mono_links::MonoLink<DamageSizeRequirementComp> {};
// A touched object with this component gets a destruction request naming the player as destructor.
class DestructionSizeRequirementLink final
    : public mono_links::MonoLink<DestructionSizeRequirementComp> {};
class TargetArrowLink final : public mono_links::MonoLink<TargetArrowComp> {};
}  // namespace tarnwell::core::ecs::vulkrag
namespace tarnwell::core::ecs::spawn {
class KeepLoadedLink final : public mono_links::MonoLink<KeepLoadedComp> {};
}  // namespace tarnwell::core::ecs::spawn

namespace engine::serial {
// A forward declaration is enough here because the registry is only passed by reference.
class TypeRegistry;
}
namespace tarnwell::core::ecs::player {
// Registers the links of the player, spawn points, ragdolls, kept-loaded humans, scores, sizes
// and target arrows, and the arrow's view.
void RegisterMonsterTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::core::ecs::player
