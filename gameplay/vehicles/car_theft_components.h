#pragma once

#include <vector>

#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/object.h"
#include "gameplay/vehicles/in_car_comp.h"

namespace engine::physics {
class Rigidbody;
}
namespace engine::scene {
class GameObject;
}

// Who sits in which car, cars that bring people, and theft.
namespace tarnwell::core::ecs::car {

namespace passengers {
// A car that brings people; they are spawned once.
struct CarPassengersComp {
  int count = 0;
  std::vector<engine::scene::Ref<engine::scene::GameObject>> prefabs;
  bool spawned = false;
};
}  // namespace passengers

// Request: make this car an empty parked car.
struct EmptyCarComp {};

// Contact of a person pushed by a car.
struct InContactWithCar {
  engine::scene::Ref<engine::physics::Rigidbody> Rigidbody;  // the person's body
  int CarEntity = 0;
  engine::scene::Ref<engine::physics::Rigidbody> CarRigidbody;
  float Time = 0.0f;  // seconds in contact
};

// Camera bias change request.
struct ChangeCameraBiasComp {
  float Change = 0.0f;
  float Speed = 0.0f;
};

namespace theft {
// The car may not be stolen for Time seconds.
struct BlockedCarComp {
  float Time = 0.0f;
};

// A trigger zone inside which theft is blocked.
struct BlockCarTheftTriggerComp {};

struct BlockCarTheft {
  float Time = 0.0f;
};

// The player is about to steal that car.
struct CarTheftIntention {
  float Time = 0.0f;
  engine::ecs::EcsPackedEntity CarEntity;
};

// A running theft; its progress is (MaxTime - Time) / MaxTime.
struct CarTheftProcessComp {
  float MaxTime = 0.0f;
  float Time = 0.0f;  // seconds left
  bool Blocked = false;
  int CarEntity = 0;
  int TheftPanelEntity = 0;
  bool HideButtons = false;
  bool IsTrafficCar = false;
};
}  // namespace theft

}  // namespace tarnwell::core::ecs::car
