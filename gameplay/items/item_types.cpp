/*
 * Binds the item components to their stored form: JSON conversions for the reward and prop data,
 * field declarations for DropEvents, and the names under which the types are registered.
 */
#include <nlohmann/json.hpp>

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/items/item_links.h"
#include "gameplay/world/drop_events.h"

namespace tarnwell::core::ecs::world_state {
void DropEvents::DeclareFields(engine::serial::Fields<DropEvents>& fields) {
  fields.Add("collected", &DropEvents::collected);
}
}  // namespace tarnwell::core::ecs::world_state

namespace tarnwell::core::ecs::items {

// Member names double as JSON keys, so renaming a member changes the format; a missing key leaves
// that member at its default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Reward, itemType, amount, weight)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DropRewardComp, rewards, count)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PropComp, DestroyDelay, dropEvents)

void RegisterItemTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<DropRewardLink>("DropRewardLink");
  registry.Register<PropLink>("PropLink");
  registry.Register<ItemMagnetLink>("ItemMagnetLink");
  registry.Register<Drop>("Drop");
  registry.Register<world_state::DropEvents>("DropEvents");
}

}  // namespace tarnwell::core::ecs::items
