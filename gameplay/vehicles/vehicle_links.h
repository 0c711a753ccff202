/*
 * Turns vehicle component structs into link classes by instantiating MonoLink for each, and
 * declares the function that makes those classes known to a TypeRegistry. The classes add nothing
 * of their own, so their behaviour comes from MonoLink and their data from the component. A new
 * link also needs a Register call in RegisterVehicleTypes, which pairs each class with a string
 * name.
 */
#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/vehicles/ai_car_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/car_theft_components.h"

namespace tarnwell::core::ecs::car {
class CarLink final : public mono_links::MonoLink<CarComp> {};
class EmptyCarLink final : public mono_links::MonoLink<EmptyCarComp> {};
class CanDestructLink final : public mono_links::MonoLink<CanDestructComp> {};
}  // namespace tarnwell::core::ecs::car
namespace tarnwell::core::ecs::car::ai {
class AiCarLink final : public mono_links::MonoLink<AiCarComp> {};
}  // namespace tarnwell::core::ecs::car::ai
namespace tarnwell::core::ecs::car::passengers {
class CarPassengersLink final : public mono_links::MonoLink<CarPassengersComp> {};
}  // namespace tarnwell::core::ecs::car::passengers
namespace tarnwell::core::ecs::car::theft {
class BlockedCarLink final : public mono_links::MonoLink<BlockedCarComp> {};
class BlockCarTheftTriggerLink final : public mono_links::MonoLink<BlockCarTheftTriggerComp> {};
}  // namespace tarnwell::core::ecs::car::theft

namespace engine::serial {
class TypeRegistry;
}
namespace tarnwell::core::ecs::car {
// Registers the links of cars with the scene reader.
void RegisterVehicleTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::core::ecs::car
