#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine::camera {
class ImpulseSource;
}
namespace engine::physics {
class Rigidbody;
}
namespace engine::render {
class MeshRenderer;
}
namespace engine::scene {
class GameObject;
}
namespace engine::traffic {
class Car;
class TrafficCar;
}  // namespace engine::traffic
namespace quillast::voxel_engine::destructions {
class DestructableVoxels;
}

// Cars, their states and effects.
namespace tarnwell::core::ecs::car {

template <class T>
using Ref = engine::scene::Ref<T>;

// The record of every car.
struct CarComp {
  bool IgnoreTraffic = false;  // out of the traffic simulation
  bool Empty = false;          // standing empty
  int PrefabIndex = 0;
  Ref<engine::traffic::Car> Car;  // physics driving; may be absent
  Ref<engine::traffic::TrafficCar> TrafficCar;
  Ref<engine::physics::Rigidbody> Rigidbody;
  Ref<quillast::voxel_engine::destructions::DestructableVoxels> DestructibleVoxels;
  Ref<engine::scene::GameObject> CarHolder;      // root of the visuals
  Ref<engine::scene::GameObject> Wheels;         // shown while the traffic moves the car
  Ref<engine::scene::GameObject> WheelsControl;  // physical wheels
  Ref<engine::scene::GameObject> Explosion;
  Ref<engine::scene::GameObject> Smoke;
  Ref<engine::scene::GameObject> Fire;
  Ref<engine::scene::GameObject> DisappearVfx;
  std::vector<Ref<engine::scene::GameObject>> Exhausts;
  Ref<engine::camera::ImpulseSource> ImpulseSource;
  std::vector<Ref<engine::render::MeshRenderer>> BodyMeshRenderers;
  Ref<engine::scene::GameObject> FlashLight;
  bool HasFlashLight = false;
};

// Seconds the car may stay overturned.
struct CarFlipComp {
  float Timer = 0.0f;
};

// Seconds of burning left.
struct CarFireComp {
  float Time = 0.0f;
};

// Explode now.
struct CarExplodeComp {};

// Abandoned; may be unloaded when out of sight.
struct DroppedCarComp {};

// This car breaks destructible objects it runs into.
struct CanDestructComp {};

}  // namespace tarnwell::core::ecs::car
