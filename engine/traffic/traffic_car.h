#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::traffic {

class TrafficComponent;

// The vehicle component of a traffic car: marks the car as one the traffic package may drive.
// While it is disabled the package leaves the car alone. Enabled on a car that once belonged to a
// package but that the package no longer has (removed from the traffic, then handed back), it
// hands the car to that package, which takes it into its pool of vehicles. Cars that never
// belonged to a package (parked ones of the level) stay out of the traffic.
class TrafficCar final : public scene::Behaviour {
 public:
  static void DeclareFields(serial::Fields<TrafficCar>& fields);

  // The package the car belongs or belonged to; none for a car never in traffic.
  scene::Ref<TrafficComponent> Package() const { return package_; }
  void SetPackage(scene::Ref<TrafficComponent> package) { package_ = std::move(package); }

 protected:
  void OnEnable() override;

 private:
  scene::Ref<TrafficComponent> package_;
};

}  // namespace engine::traffic
