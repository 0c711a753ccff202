/*
 * Offers a car back to its traffic package, if it has one, whenever its component is enabled.
 */
#include "engine/traffic/traffic_car.h"

#include "engine/serial/fields.h"
#include "engine/traffic/traffic_component.h"

namespace engine::traffic {

void TrafficCar::DeclareFields(serial::Fields<TrafficCar>&) {}

void TrafficCar::OnEnable() {
  if (TrafficComponent* package = package_.Get()) package->HandBack(*this);
}

}  // namespace engine::traffic
