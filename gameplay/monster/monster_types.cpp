/*
 * Sets which fields of the linked components go to and from JSON, and enters the link classes and
 * the target arrow's view in the type registry. The JSON macros stand in the namespace of their
 * component, where argument-dependent lookup finds the functions they generate.
 */
#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/monster/monster_links.h"
#include "gameplay/monster/target_arrow_view.h"

namespace tarnwell::core::ecs::rag_doll {
// The rest is baked from the hierarchy under Root.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RagDollComp, Root, StandUpFaceDownAnimName,
                                                StandUpFaceUpAnimName, MainBody)
}  // namespace tarnwell::core::ecs::rag_doll

namespace tarnwell::core::ecs::vulkrag {
// A key missing from the JSON takes the value of a default-constructed component instead of
// throwing. A field that is not listed is neither read nor written, so a new field has to be added
// here to be stored.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ScoreComp, Score)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MagnetPointComp, Point)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InitSizeComp, Size)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DamageSizeRequirementComp, Size)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DestructionSizeRequirementComp, Size)
// The last target is the arrow's own record of play.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TargetArrowComp, View)
}  // namespace tarnwell::core::ecs::vulkrag

namespace tarnwell::core::ecs::player {

// Each class is paired with a text name that does not follow a rename of the class, so data that
// uses the name depends on this string staying the same.
void RegisterMonsterTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<PlayerSpawnPointLink>("PlayerSpawnPointLink");
  registry.Register<rag_doll::RagDollLink>("RagDollLink");
  registry.Register<spawn::KeepLoadedLink>("KeepLoadedLink");
  registry.Register<vulkrag::ScoreLink>("ScoreLink");
  registry.Register<vulkrag::MagnetPointLink>("MagnetPointLink");
  registry.Register<vulkrag::InitSizeLink>("InitSizeLink");
  registry.Register<vulkrag::DamageSizeRequirementLink>("DamageSizeRequirementLink");
  registry.Register<vulkrag::DestructionSizeRequirementLink>("DestructionSizeRequirementLink");
  registry.Register<vulkrag::TargetArrowLink>("TargetArrowLink");
  // The only entry that is not one of the link classes of monster_links.h.
  registry.Register<vulkrag::TargetArrowView>("TargetArrowView");
}

}  // namespace tarnwell::core::ecs::player
