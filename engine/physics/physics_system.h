#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collision.h"
#include "engine/physics/id_list.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"

namespace engine::scene {
class World;
class GameObject;
}  // namespace engine::scene

namespace engine::physics {

class CharacterJoint;
class Collider;
class FixedJoint;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  scene::Ref<Collider> collider;
  scene::Ref<Rigidbody> rigidbody;
  scene::Ref<scene::Transform> transform;  // of the collider's object
};

// Ends a contact-modification subscription when destroyed (or on Reset).
class ContactModifySubscription {
 public:
  ContactModifySubscription() = default;
  ContactModifySubscription(ContactModifySubscription&&) noexcept = default;
  ContactModifySubscription& operator=(ContactModifySubscription&& other) noexcept;
  ~ContactModifySubscription();
  void Reset();

  struct Entry;

 private:
  friend class PhysicsSystem;
  explicit ContactModifySubscription(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::shared_ptr<Entry> entry_;
};

// The physics of one scene world. Made on first use by the world's first physics component (or
// by For()), it lives as long as the world. It hooks into the world's frame: at each fixed step
// (after the FixedUpdate callbacks) it takes the transforms, layers and activity of the physics
// components, steps the simulation, moves the bodies' transforms, and then delivers the step's
// contact, trigger and joint-break reports to the ContactReceiver components. Bodies with
// interpolation get their drawn pose blended after the frame's Update callbacks.
class PhysicsSystem final : public scene::Object {
 public:
  static PhysicsSystem& For(scene::World& world);
  static PhysicsSystem* Find(const scene::World& world);
  // The physics system the static Physics calls use: the newest live one.
  static PhysicsSystem* Current();

  explicit PhysicsSystem(scene::World& world);
  ~PhysicsSystem() override;

  PhysicsWorld& World() { return world_; }
  scene::World& SceneWorld() { return scene_; }

  // One fixed step of dt seconds (what the frame driver runs): sync, step, write back.
  void Simulate(float dt);
  // The reports of the last step to the receivers (what the frame driver runs next).
  void DeliverReports();
  // Takes changed transforms, layers and hierarchy into the simulation now (queries otherwise see
  // them as of the last step).
  void SyncTransforms();

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               std::uint32_t layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                  RaycastHit* hit, float maxDistance = std::numeric_limits<float>::infinity(),
                  std::uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Fills `results` with overlapping colliders in instance order; returns how many it wrote.
  int OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                            std::span<scene::Ref<Collider>> results,
                            std::uint32_t layerMask = kAllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<scene::Ref<Collider>> OverlapSphere(
      const glm::vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Fills `results` with colliders overlapping the capsule between the cap centres point0 and
  // point1, in instance order; returns how many it wrote.
  int OverlapCapsuleNonAlloc(const glm::vec3& point0, const glm::vec3& point1, float radius,
                             std::span<scene::Ref<Collider>> results,
                             std::uint32_t layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Called inside each step with the modifiable pairs (see PhysicsWorld); the ids in a pair are
  // the GetInstanceID() of the Rigidbody and Collider components. Subscribers may unsubscribe
  // from inside the callback.
  using ContactModifyCallback = std::function<void(std::span<ModifiableContactPair> pairs)>;
  [[nodiscard]] ContactModifySubscription SubscribeContactModify(ContactModifyCallback callback);

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class FixedJoint;
  friend class CharacterJoint;
  struct Pending;

  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(FixedJoint* joint);
  void Remove(FixedJoint* joint);
  void Add(CharacterJoint* joint);
  void Remove(CharacterJoint* joint);
  // Colliders at and below `root` look for their body again.
  void ReattachColliders(scene::GameObject& root);
  void Interpolate();
  void RunContactModify(std::span<ModifiableContactPair> pairs);
  void CollectReports();

  scene::World& scene_;
  PhysicsWorld world_;
  detail::IdList<Rigidbody> bodies_;
  detail::IdList<Collider> colliders_;
  detail::IdList<FixedJoint> joints_;
  detail::IdList<CharacterJoint> characterJoints_;
  std::vector<std::shared_ptr<ContactModifySubscription::Entry>> modifiers_;
  std::unique_ptr<Pending> pending_;
  scene::PhaseRegistration stepHook_;
  scene::PhaseRegistration reportHook_;
  scene::PhaseRegistration interpolationHook_;
};

// The static face of the current physics system (see PhysicsSystem::Current). Without one,
// queries find nothing and settings are refused with a logged error.
class Physics {
 public:
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      std::uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit* hit,
                         float maxDistance = std::numeric_limits<float>::infinity(),
                         std::uint32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(
      const glm::vec3& center, float radius, std::span<scene::Ref<Collider>> results,
      std::uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<scene::Ref<Collider>> OverlapSphere(
      const glm::vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static int OverlapCapsuleNonAlloc(
      const glm::vec3& point0, const glm::vec3& point1, float radius,
      std::span<scene::Ref<Collider>> results, std::uint32_t layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static glm::vec3 Gravity();
  static void SetGravity(const glm::vec3& gravity);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void SyncTransforms();
  [[nodiscard]] static ContactModifySubscription SubscribeContactModify(
      PhysicsSystem::ContactModifyCallback callback);
};

}  // namespace engine::physics
