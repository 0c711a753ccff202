/*
 * Drives a car body through Bullet's btRaycastVehicle, registered as an action that the world
 * calls during each step. Setters store forces, brakes and steering; updateAction then refreshes
 * the values that depend on the mass centre and the step length, and lets Bullet cast the wheel
 * rays and apply forces. Rays go back through WorldImpl::CastRay, so they follow the engine's own
 * filters. The vehicle does not own its body: Detach cuts the link when the body, the world or the
 * vehicle goes, and later calls must cope with a null body.
 */
#include "engine/physics/raycast_vehicle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace engine::physics {

using detail::Of;
using detail::ToBt;
using detail::ToGlm;
using detail::ToPose;

namespace detail {

namespace {

// Wheel rays through the world's own queries: layer mask, no triggers, never the car itself.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  // The mask is held by pointer, so a change through SetGroundMask reaches the next ray. The
  // pointed-to mask must outlive this object.
  WheelRaycaster(const WorldImpl* world, const BodyCore* body, const std::uint32_t* mask)
      : world_(world), body_(body), mask_(mask) {}

  // A null return means the wheel hangs in the air; result is then left unwritten.
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    CoreRaycastHit hit;
    if (!world_->CastRay(from, to, *mask_, QueryTriggerInteraction::Ignore, body_, &hit)) {
      return nullptr;
    }
    result.m_hitPointInWorld = ToBt(hit.point);
    result.m_hitNormalInWorld = ToBt(hit.normal);
    const btScalar length = (to - from).length();
    // Turns the distance back into a fraction of the ray: a hit 0.35 along a 0.7 ray gives 0.5. A
    // zero-length ray gives 0 instead of dividing by zero.
    result.m_distFraction = length > 0 ? hit.distance / length : 0;
    // The vehicle treats whatever it stands on as fixed ground.
    return &btTypedConstraint::getFixedBody();
  }

 private:
  const WorldImpl* world_;
  const BodyCore* body_;
  const std::uint32_t* mask_;
};

constexpr int kRightAxis = 0, kUpAxis = 1, kForwardAxis = 2;

}  // namespace

struct VehicleImpl : btActionInterface {
  // Null once the world has gone, which tells the destructor not to touch its registry.
  WorldImpl* world = nullptr;
  RaycastVehicleCore* self = nullptr;
  int id = 0;
  BodyCore* body = nullptr;
  bool enabled = true;
  bool inWorld = false;
  std::uint32_t groundMask = kDefaultRaycastLayers;
  // Shares its indices with brakes and Bullet's own wheel list, so the three must grow together.
  std::vector<WheelSettings> wheels;
  std::vector<float> brakes;  // N; Bullet wants a per-step impulse
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<WheelRaycaster> raycaster;
  // Holds raw pointers to the raycaster and the rigid body. Declared after raycaster so that it is
  // destroyed first.
  std::unique_ptr<btRaycastVehicle> vehicle;

  void updateAction(btCollisionWorld*, btScalar dt) override {
    if (!Acting()) return;
    const glm::vec3 com = Of(body).com;
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
      btWheelInfo& w = vehicle->getWheelInfo(i);
      // Settings are in the body frame, but Bullet measures from the centre of mass. Redone each
      // step so a moved centre is followed: height 0.5 with the centre at 0.2 gives 0.3.
      w.m_chassisConnectionPointCS = ToBt(wheels[i].connectionPoint - com);
      // 3000 N over a 1/60 s step is an impulse of 50 N·s. Engine force needs no such step, as
      // Bullet multiplies it by dt itself.
      w.m_brake = brakes[i] * dt;
    }
    vehicle->updateVehicle(dt);
  }
  void debugDraw(btIDebugDraw*) override {}

  bool Acting() const {
    if (!enabled || !body) return false;
    const BodyImpl& b = Of(body);
    return b.inWorld && !b.kinematic && b.rb->isActive();
  }
  // Can be called repeatedly: inWorld ensures the action is removed once. It keeps world set,
  // because the destructor still needs it.
  void Detach() {
    if (inWorld && world) world->world->removeAction(this);
    inWorld = false;
    body = nullptr;
  }
  // The bounds check for per-wheel access. Methods that index wheels or brakes call it first just
  // for the throw.
  btWheelInfo& WheelAt(int index) const {
    if (index < 0 || index >= vehicle->getNumWheels()) {
      throw std::out_of_range("vehicle wheel " + std::to_string(index) + " of " +
                              std::to_string(vehicle->getNumWheels()));
    }
    return vehicle->getWheelInfo(index);
  }
  // Acting() is false for a sleeping body, so without this a new engine force would have no effect
  // until something else woke the car.
  void Wake() const {
    if (body) Of(body).rb->activate(true);
  }
};

void WorldImpl::DetachVehicles(const BodyCore* body) {
  for (auto& [id, vehicle] : vehicles) {
    if (vehicle->Impl().body == body) vehicle->Impl().Detach();
  }
}

void WorldImpl::DetachAllVehicles() {
  for (auto& [id, vehicle] : vehicles) {
    auto& v = vehicle->Impl();
    v.Detach();
    // Cleared after Detach, which needs the world to remove the action.
    v.world = nullptr;
  }
}

}  // namespace detail

RaycastVehicleCore::RaycastVehicleCore(PhysicsWorld& world, BodyCore& body)
    : impl_(std::make_unique<detail::VehicleImpl>()) {
  // Checked before anything is registered, so a throw here leaves nothing in the world to undo.
  if (body.World() != &world) {
    throw std::invalid_argument("a vehicle's body must belong to its world");
  }
  auto& v = *impl_;
  v.world = &world.Impl();
  v.self = this;
  v.id = v.world->NewId();
  v.body = &body;
  // groundMask lives in the heap-allocated impl, so its address stays put for the raycaster's
  // lifetime.
  v.raycaster = std::make_unique<detail::WheelRaycaster>(v.world, &body, &v.groundMask);
  v.vehicle = std::make_unique<btRaycastVehicle>(v.tuning, Of(&body).rb.get(), v.raycaster.get());
  v.vehicle->setCoordinateSystem(detail::kRightAxis, detail::kUpAxis, detail::kForwardAxis);
  v.world->world->addAction(&v);
  v.inWorld = true;
  v.world->vehicles.Insert(v.id, this);
}

RaycastVehicleCore::~RaycastVehicleCore() {
  auto& v = *impl_;
  // The action must leave the world before impl_ is freed, or the next step would call into a dead
  // object.
  v.Detach();
  if (v.world) v.world->vehicles.Erase(v.id);
}

BodyCore* RaycastVehicleCore::Body() const {
  return impl_->body;
}

int RaycastVehicleCore::AddWheel(const WheelSettings& wheel) {
  auto& v = *impl_;
  if (!(wheel.radius > 0.0f) || !(wheel.suspensionRestLength >= 0.0f)) {
    throw std::invalid_argument("a wheel needs a positive radius and a rest length >= 0");
  }
  const glm::vec3 com = v.body ? Of(v.body).com : glm::vec3(0.0f);
  // The suspension points down (-y) and the axle is -x. A connection point ahead of the body's
  // origin (z > 0) marks a front wheel.
  btWheelInfo& w = v.vehicle->addWheel(ToBt(wheel.connectionPoint - com), btVector3(0, -1, 0),
                                       btVector3(-1, 0, 0), wheel.suspensionRestLength,
                                       wheel.radius, v.tuning, wheel.connectionPoint.z > 0.0f);
  // addWheel filled these from the shared default tuning; the wheel's own values replace them
  // here.
  w.m_suspensionStiffness = wheel.suspensionStiffness;
  w.m_wheelsDampingCompression = wheel.dampingCompression;
  w.m_wheelsDampingRelaxation = wheel.dampingRelaxation;
  w.m_frictionSlip = wheel.frictionSlip;
  w.m_rollInfluence = wheel.rollInfluence;
  // Metres to centimetres: 0.3 becomes 30.
  w.m_maxSuspensionTravelCm = wheel.maxSuspensionTravel * 100.0f;
  w.m_maxSuspensionForce = wheel.maxSuspensionForce;
  v.wheels.push_back(wheel);
  v.brakes.push_back(0.0f);
  return static_cast<int>(v.wheels.size()) - 1;
}

int RaycastVehicleCore::WheelCount() const {
  return static_cast<int>(impl_->wheels.size());
}

// The reference points into a vector, so a later AddWheel can invalidate it.
const WheelSettings& RaycastVehicleCore::Wheel(int index) const {
  impl_->WheelAt(index);
  return impl_->wheels[index];
}

void RaycastVehicleCore::SetGroundMask(std::uint32_t layerMask) {
  impl_->groundMask = layerMask;
}

bool RaycastVehicleCore::Enabled() const {
  return impl_->enabled;
}

void RaycastVehicleCore::SetEnabled(bool enabled) {
  impl_->enabled = enabled;
  if (enabled) impl_->Wake();
}

void RaycastVehicleCore::SetEngineForce(int wheel, float newtons) {
  btWheelInfo& w = impl_->WheelAt(wheel);
  // Waking only on a change lets a parked car sleep even when the same force is set every frame.
  if (newtons != w.m_engineForce) impl_->Wake();
  w.m_engineForce = newtons;
}

float RaycastVehicleCore::EngineForce(int wheel) const {
  return impl_->WheelAt(wheel).m_engineForce;
}

void RaycastVehicleCore::SetBrake(int wheel, float newtons) {
  impl_->WheelAt(wheel);
  // Negative values and NaN both end as 0. The stored force reaches Bullet as an impulse in
  // updateAction.
  impl_->brakes[wheel] = std::max(0.0f, newtons);
}

float RaycastVehicleCore::Brake(int wheel) const {
  impl_->WheelAt(wheel);
  return impl_->brakes[wheel];
}

void RaycastVehicleCore::SetSteering(int wheel, float degrees) {
  btWheelInfo& w = impl_->WheelAt(wheel);
  const float radians = glm::radians(degrees);
  if (radians != w.m_steering) impl_->Wake();
  // Stored in radians, so Steering() converts back and may differ from the set value by rounding.
  w.m_steering = radians;
}

float RaycastVehicleCore::Steering(int wheel) const {
  return glm::degrees(impl_->WheelAt(wheel).m_steering);
}

Pose RaycastVehicleCore::WheelPose(int wheel) const {
  auto& v = *impl_;
  btWheelInfo& w = v.WheelAt(wheel);
  // Updating the transform reads the rigid body, so a detached vehicle returns the last pose
  // computed.
  if (v.body) {
    // Placing the wheel clears its contact flag, which only the next ray should change.
    const bool contact = w.m_raycastInfo.m_isInContact;
    v.vehicle->updateWheelTransform(wheel, true);
    w.m_raycastInfo.m_isInContact = contact;
  }
  return ToPose(w.m_worldTransform);
}

bool RaycastVehicleCore::WheelInContact(int wheel) const {
  // Result of the last wheel ray, so it stays unchanged while the vehicle is not acting.
  return impl_->WheelAt(wheel).m_raycastInfo.m_isInContact;
}

float RaycastVehicleCore::SuspensionLength(int wheel) const {
  return impl_->WheelAt(wheel).m_raycastInfo.m_suspensionLength;
}

float RaycastVehicleCore::ForwardSpeed() const {
  const BodyCore* body = impl_->body;
  if (!body) return 0.0f;
  const Pose pose = body->GetPose();
  // Only motion along the heading counts: an unturned body with velocity (3, 0, 4) gives 4, and a
  // pure sideways slide gives 0.
  return glm::dot(body->Velocity(), pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace engine::physics
