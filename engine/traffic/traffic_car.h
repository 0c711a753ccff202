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
// While it is disabled the package leaves the car alone. A car the package removed comes back
// to it (into its pool of vehicles) once this component is enabled and the car's Car is not;
// enabling it is how a car is handed back. Cars that never belonged to a package (parked ones
// of the level) stay out of the traffic.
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
