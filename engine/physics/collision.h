#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"

namespace engine::scene {
class GameObject;
class Transform;
}  // namespace engine::scene

namespace engine::physics {

class Collider;
class Rigidbody;

// One point of a contact, seen from the receiving object's collider.
struct ContactPoint {
  glm::vec3 point{0.0f};    // world position between the two surfaces
  glm::vec3 normal{0.0f};   // unit, from the other collider towards this one
  float separation = 0.0f;  // negative while penetrating
  float impulse = 0.0f;     // along the normal, in the last step (N s)
  scene::Ref<Collider> thisCollider;
  scene::Ref<Collider> otherCollider;
};

// A contact report as one side receives it: everything names the other side.
class Collision {
 public:
  scene::Ref<Collider> collider;             // the other collider
  scene::Ref<Rigidbody> rigidbody;           // its body, none for a static collider
  scene::Ref<scene::GameObject> gameObject;  // the other collider's object
  scene::Ref<scene::Transform> transform;    // and its transform
  glm::vec3 relativeVelocity{0.0f};    // the other's velocity minus this one's, before the step
  glm::vec3 impulse{0.0f};             // total impulse on this side in the step
  std::vector<ContactPoint> contacts;  // empty on exit

  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const {
    return contacts.at(static_cast<std::size_t>(index));
  }
};

// Implemented by components that want contact, trigger and joint-break reports. After each
// physics step the physics system calls, for each touching pair in the step's order (pairs by the
// instance order of their two colliders), the receivers on the first collider's object, then on
// its body's object when that is another object, then the same for the second collider. Within an
// object, receivers are called in component order. Reports reach receivers whether or not they
// are enabled, so a component can switch itself on from a report. An exception from a receiver is
// logged and the delivery goes on.
class ContactReceiver {
 public:
  virtual ~ContactReceiver() = default;
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  // On the joint's own object, after the joint broke; the joint component is destroyed after.
  virtual void OnJointBreak(float breakForce) { (void)breakForce; }
};

}  // namespace engine::physics
