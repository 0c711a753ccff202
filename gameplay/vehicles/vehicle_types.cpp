/*
 * Defines how vehicle components convert to and from JSON and registers their link classes by
 * name. The nlohmann macros generate to_json and from_json, and a key absent from the input takes
 * its value from a default-constructed component. Each macro stands in its component's own
 * namespace, because the library finds the functions by argument-dependent lookup.
 */
#include <nlohmann/json.hpp>

#include "engine/camera/impulse.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/serial/config_asset.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "gameplay/vehicles/ai_vehicle_controller.h"
#include "gameplay/vehicles/vehicle_links.h"
#include "voxels/engine/destruction/destructable_voxels.h"

namespace tarnwell::core::ecs::car {
// Member names double as JSON keys, so renaming a member also changes the key that stored data
// must use.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CarComp, IgnoreTraffic, Empty, PrefabIndex, Car,
                                                TrafficCar, Rigidbody, DestructibleVoxels,
                                                CarHolder, Wheels, WheelsControl, Explosion, Smoke,
                                                Fire, DisappearVfx, Exhausts, ImpulseSource,
                                                BodyMeshRenderers, FlashLight, HasFlashLight)
}  // namespace tarnwell::core::ecs::car
namespace tarnwell::core::ecs::car::ai {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AiCarComp, AccelerationController,
                                                SteeringController, SeekerOffset, AngleNormalizer,
                                                DistanceNormalizer, StuckDistanceThresh,
                                                MaxTurnDistance, UpdateDelay)
}
namespace tarnwell::core::ecs::car::passengers {
// An input holding only a count of 3 gives count 3, no prefabs and spawned false; a stored spawned
// of true is read back as true.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CarPassengersComp, count, prefabs, spawned)
}
namespace tarnwell::core::ecs::car::theft {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BlockedCarComp, Time)
}

namespace tarnwell::core::ecs::car {

void RegisterVehicleTypes(engine::serial::TypeRegistry& registry) {
  // The names are plain strings, so the compiler does not notice when one stops matching its class
  // or the data.
  registry.Register<CarLink>("CarLink");
  registry.Register<EmptyCarLink>("EmptyCarLink");
  registry.Register<CanDestructLink>("CanDestructLink");
  registry.Register<ai::AiCarLink>("AiCarLink");
  registry.Register<ai::AiVehicleController>("AiVehicleController");
  registry.Register<passengers::CarPassengersLink>("CarPassengersLink");
  registry.Register<theft::BlockedCarLink>("BlockedCarLink");
  registry.Register<theft::BlockCarTheftTriggerLink>("BlockCarTheftTriggerLink");
}

}  // namespace tarnwell::core::ecs::car
