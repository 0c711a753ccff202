#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/voxelgen/voxelgen.h"

namespace tarnwell::tools::voxelgen {

// The city's cars: 6 x 5 x 11 voxels of half a metre (3 m wide, 2.5 m high, 5.5 m long), the
// front at +z.
inline constexpr float kCarVoxel = 0.5f;
inline constexpr int kCarWidth = 6, kCarHeight = 5, kCarLength = 11;
inline constexpr float kCarMass = 1200.0f;
inline constexpr float kCarHealth = 100.0f;
// Score and size gates of a car: chipped from the first size, swallowed from the fourth.
inline constexpr int kCarScore = 120;
inline constexpr float kCarDamageSize = 3.0f;
inline constexpr float kCarSwallowSize = 7.5f;

// Body colours of the traffic's cars; template k is "Prefabs/Cars/Car_<k>".
std::vector<int32_t> CarColours();
inline constexpr const char* kPoliceCarPrefab = "Prefabs/Cars/PoliceCar";
std::string CarPrefabPath(int colour);

// The whole car in one grid, wheels included, as the city's drawings show it.
Grid CarModel(int32_t body);
// The body without its wheels, as the car templates carry it.
Grid CarBodyModel(int32_t body);
Grid PoliceCarBodyModel();

// A car template: a root on "Traffic" centred on its footprint at ground level, with its entity,
// body, box collider, `Car` and `TrafficCar`, `CarLink`, health, score and size gates; children
// "CarHolder" (the voxel body, destructible), "Wheels" (shown while the traffic moves the car),
// "WheelsControl" (the wheels the physics turns), the "Smoke", "Fire", "Explosion" and
// "DisappearVfx" effects (off) and an exhaust. The police car also has its flashing light (off)
// and starts on its physical wheels.
nlohmann::ordered_json CarPrefab(int colour);
nlohmann::ordered_json PoliceCarPrefab();

// The components that show a voxel model: its container, mesh filter and renderer (with the
// given ids, 0 for none), and a destructible part when destructibleId is set.
nlohmann::ordered_json VoxelComponents(const std::string& model, int containerId,
                                       int destructibleId, int rendererId);
// A particle effect object, off; looping ones run while their object is on.
nlohmann::ordered_json Effect(const char* name, int id, const nlohmann::ordered_json& at,
                              bool looping, int count, std::array<int, 4> colour, float size,
                              float speed, float lifetime);

// The car templates' models (bodies and the wheel) as shipped files.
std::vector<ShippedModel> CarModels();

}  // namespace tarnwell::tools::voxelgen
