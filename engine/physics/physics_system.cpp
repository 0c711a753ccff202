/*
 * Runs one physics simulation per scene world and carries data between it and the scene
 * components. Loop hooks drive it: Simulate syncs components into the simulation, steps it, queues
 * contact and joint-break reports and writes body poses back; DeliverReports later hands the queue
 * to receivers; Interpolate adjusts drawn poses. Simulation objects lead back to their components
 * through userData, and whatever outlasts a step is held in Ref handles. A process-wide list of
 * live systems lets the static Physics calls find the newest one.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::physics {

// Shared by the subscription handle and the system's modifiers_ list. The handle only clears the
// flag; the list drops its share at the start of a later RunContactModify, so ending a
// subscription never alters the list while it is being walked.
struct ContactModifySubscription::Entry {
  PhysicsSystem::ContactModifyCallback callback;
  bool active = true;
};

ContactModifySubscription& ContactModifySubscription::operator=(
    ContactModifySubscription&& other) noexcept {
  if (this != &other) {
    // The old subscription has to be switched off first. Overwriting entry_ alone would leave its
    // callback active in the system's list with no handle left to end it.
    Reset();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

ContactModifySubscription::~ContactModifySubscription() {
  Reset();
}

// Does nothing on an empty or moved-from handle, so repeated calls and the destructor after a move
// are harmless. It also works after the system is gone, because the handle's share keeps the entry
// alive.
void ContactModifySubscription::Reset() {
  if (entry_) entry_->active = false;
  entry_.reset();
}

namespace {

// Systems in order of construction, newest last, which Current relies on. The pointers own
// nothing: the constructor adds them and the destructor takes them out.
std::vector<PhysicsSystem*>& Registry() {
  static std::vector<PhysicsSystem*> systems;
  return systems;
}

// The cast is unchecked, so userData of a collider core must hold a Collider pointer or null. A
// null core or null userData gives null, which callers treat as no owner.
Collider* OwnerOf(const ColliderCore* core) {
  return core ? static_cast<Collider*>(core->userData) : nullptr;
}

Rigidbody* OwnerOf(const BodyCore* core) {
  return core ? static_cast<Rigidbody*>(core->userData) : nullptr;
}

// A report held by handles: receivers may destroy anything while reports are delivered.
struct Report {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  // Either body handle may be empty, when the event had no body on that side.
  scene::Ref<Collider> a, b;
  scene::Ref<Rigidbody> bodyA, bodyB;
  glm::vec3 relativeVelocity{0.0f};
  glm::vec3 impulse{0.0f};
  struct Point {
    glm::vec3 point, normal;
    float separation, impulse;
  };
  std::vector<Point> points;  // seen from a
};

struct JointReport {
  scene::Ref<FixedJoint> joint;
  float breakForce = 0.0f;
};

// Builds the event as one side sees it. Vectors are stored from a's view and negated for b: a
// normal of (0, 1, 0) for a becomes (0, -1, 0) for b. Separation and the per-point impulse are
// plain numbers and keep their sign.
Collision MakeCollision(const Report& r, bool forA) {
  Collision c;
  const auto& self = forA ? r.a : r.b;
  const auto& other = forA ? r.b : r.a;
  c.collider = other;
  c.rigidbody = forA ? r.bodyB : r.bodyA;
  // If the other collider has been destroyed since the step, gameObject and transform stay empty,
  // but the contact data is still delivered.
  if (Collider* o = other.Get()) {
    c.gameObject = scene::Ref<scene::GameObject>(&o->GetGameObject());
    c.transform = scene::Ref<scene::Transform>(&o->GetTransform());
  }
  const float sign = forA ? 1.0f : -1.0f;
  c.relativeVelocity = r.relativeVelocity * sign;
  c.impulse = r.impulse * sign;
  c.contacts.reserve(r.points.size());
  for (const auto& p : r.points) {
    c.contacts.push_back(
        ContactPoint{p.point, p.normal * sign, p.separation, p.impulse, self, other});
  }
  return c;
}

// The objects that hear about one side of a pair: the collider's, then its body's.
std::vector<scene::Ref<scene::GameObject>> Listeners(const scene::Ref<Collider>& collider,
                                                     const scene::Ref<Rigidbody>& body) {
  std::vector<scene::Ref<scene::GameObject>> out;
  if (Collider* c = collider.Get()) out.emplace_back(&c->GetGameObject());
  if (Rigidbody* b = body.Get()) {
    scene::GameObject* go = &b->GetGameObject();
    // A collider on the same object as its body would otherwise have its receivers called twice
    // for one contact.
    if (out.empty() || out.front().Get() != go) out.emplace_back(go);
  }
  return out;
}

// Calls every ContactReceiver component on the object. A callback may add or remove components or
// destroy the object, so the handle and the component count are checked again on each turn instead
// of iterating over a stored list.
template <class Call>
void ForEachReceiver(const scene::Ref<scene::GameObject>& object, const char* callbackName,
                     Call&& call) {
  for (std::size_t i = 0;; ++i) {
    scene::GameObject* go = object.Get();
    if (!go || i >= go->ComponentCount()) return;
    scene::Ref<scene::Component> component = go->ComponentAt(i);
    auto* receiver = dynamic_cast<ContactReceiver*>(component.Get());
    if (!receiver) continue;
    // An exception is logged and the loop goes on, so one failing receiver does not keep the
    // report from the others.
    try {
      call(*receiver);
    } catch (...) {
      std::string where = std::string("in ") + callbackName;
      // The receiver may have destroyed itself before throwing; then the log names only the
      // callback.
      if (scene::Component* c = component.Get()) {
        where += " of " + scene::TypeName(typeid(*c)) + " on '" + c->GetGameObject().Path() + "'";
      }
      scene::LogException(std::current_exception(), where);
    }
  }
}

}  // namespace

struct PhysicsSystem::Pending {
  std::vector<Report> reports;
  std::vector<JointReport> joints;
};

PhysicsSystem& PhysicsSystem::For(scene::World& world) {
  if (PhysicsSystem* found = Find(world)) return *found;
  auto owned = std::make_unique<PhysicsSystem>(world);
  // Taken before the move, which leaves owned null; the object itself stays at the same address.
  PhysicsSystem& system = *owned;
  world.AdoptAsset(std::move(owned));
  return system;
}

// Matches by the world's address and returns null if there is none. Unlike For, it never creates a
// system.
PhysicsSystem* PhysicsSystem::Find(const scene::World& world) {
  for (PhysicsSystem* s : Registry()) {
    if (&s->scene_ == &world) return s;
  }
  return nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
  auto& all = Registry();
  return all.empty() ? nullptr : all.back();
}

PhysicsSystem::PhysicsSystem(scene::World& world)
    : scene_(world), pending_(std::make_unique<Pending>()) {
  // Checked before anything is registered, so a refused second system leaves the list and the
  // world's loop untouched.
  if (Find(world)) {
    throw std::logic_error("the world already has a physics system");
  }
  SetName("PhysicsSystem");
  NameProjectLayers();
  IgnoreProjectLayerPairs(world_.Matrix());
  Registry().push_back(this);
  world_.SetContactModifyCallback(
      [this](std::span<ModifiableContactPair> pairs) { RunContactModify(pairs); });
  auto& loop = world.Loop();
  stepHook_ = loop.Add(scene::Phase::PhysicsStep, "Physics.Simulate",
                       [this] { Simulate(scene_.GetTime().FixedDeltaTime()); });
  reportHook_ =
      loop.Add(scene::Phase::PhysicsCallbacks, "Physics.Reports", [this] { DeliverReports(); });
  // After the components' Update, before LateUpdate and drawing.
  interpolationHook_ = loop.Add(
      scene::Phase::Update, "Physics.Interpolation", [this] { Interpolate(); }, -1000);
}

PhysicsSystem::~PhysicsSystem() {
  // Leaves the list first, so Find and Current no longer return a system that is being torn down.
  std::erase(Registry(), this);
  // Components that outlive the system keep their settings and leave the simulation.
  for (auto& [id, body] : bodies_) body->system_ = nullptr;
  for (auto& [id, collider] : colliders_) collider->system_ = nullptr;
  for (auto& [id, joint] : joints_) joint->system_ = nullptr;
  for (auto& [id, joint] : characterJoints_) joint->system_ = nullptr;
}

// The lists keep raw pointers keyed by instance id. A component has to be removed before it dies,
// as the sync, write-back and interpolation loops call through these pointers unchecked.
void PhysicsSystem::Add(Rigidbody* body) {
  bodies_.Insert(body->GetInstanceID(), body);
}
void PhysicsSystem::Remove(Rigidbody* body) {
  bodies_.Erase(body->GetInstanceID());
}
void PhysicsSystem::Add(Collider* collider) {
  colliders_.Insert(collider->GetInstanceID(), collider);
}
void PhysicsSystem::Remove(Collider* collider) {
  colliders_.Erase(collider->GetInstanceID());
}
void PhysicsSystem::Add(FixedJoint* joint) {
  joints_.Insert(joint->GetInstanceID(), joint);
}
void PhysicsSystem::Remove(FixedJoint* joint) {
  joints_.Erase(joint->GetInstanceID());
}
void PhysicsSystem::Add(CharacterJoint* joint) {
  characterJoints_.Insert(joint->GetInstanceID(), joint);
}
void PhysicsSystem::Remove(CharacterJoint* joint) {
  characterJoints_.Erase(joint->GetInstanceID());
}

void PhysicsSystem::ReattachColliders(scene::GameObject& root) {
  for (const auto& collider : root.GetComponentsInChildren<Collider>(true)) {
    // A collider without a core is skipped.
    if (collider->Core()) collider->ResolveBody();
  }
}

// Runs at the start of every Simulate, and on request when a query must see transforms changed
// since then. Bodies go before the colliders and joints that attach to them.
void PhysicsSystem::SyncTransforms() {
  for (auto& [id, body] : bodies_) body->SyncFromTransform();
  for (auto& [id, collider] : colliders_) collider->Sync();
  for (auto& [id, joint] : joints_) joint->Sync();
  for (auto& [id, joint] : characterJoints_) joint->Sync();
}

void PhysicsSystem::Simulate(float dt) {
  SyncTransforms();
  world_.Step(dt);
  // Only queues. Receivers run in DeliverReports, after the write-back below, so they find the
  // bodies' transforms already moved.
  CollectReports();
  // Parents before children, so a child body's pose is written last; then every written
  // transform is remembered as read back, so the next step sees no change that nobody made.
  std::vector<std::pair<int, Rigidbody*>> moved;
  for (auto& [id, body] : bodies_) {
    if (body->NeedsWrite()) moved.emplace_back(body->Depth(), body);
  }
  // With a parent at depth 0 and a child at depth 1, the parent's write drags the child along and
  // the child's own write then sets its final pose. In reverse, the parent would shift a finished
  // child. The stable sort keeps list order among equal depths.
  std::stable_sort(moved.begin(), moved.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [depth, body] : moved) body->WriteToTransform();
  for (auto& [depth, body] : moved) body->RememberTransform();
}

namespace {

// Looks at the same two objects that Listeners returns later: the collider's and the body's.
bool HasReceivers(const Collider* collider, const Rigidbody* body) {
  if (collider && collider->GetGameObject().GetComponent<ContactReceiver>()) return true;
  return body && body->GetGameObject().GetComponent<ContactReceiver>();
}

}  // namespace

// Copies the step's events into pending_ and turns pointers into handles, since components may be
// destroyed before delivery. Reports are appended, so two Simulate calls without a delivery
// between them leave both steps' reports queued, in order.
void PhysicsSystem::CollectReports() {
  for (const ContactEvent& e : world_.Events()) {
    // Most pairs touch objects nobody listens on: they cost nothing here.
    if (!HasReceivers(OwnerOf(e.a), OwnerOf(e.bodyA)) &&
        !HasReceivers(OwnerOf(e.b), OwnerOf(e.bodyB))) {
      continue;
    }
    Report r;
    r.phase = e.phase;
    r.trigger = e.trigger;
    r.a = scene::Ref<Collider>(OwnerOf(e.a));
    r.b = scene::Ref<Collider>(OwnerOf(e.b));
    r.bodyA = scene::Ref<Rigidbody>(OwnerOf(e.bodyA));
    r.bodyB = scene::Ref<Rigidbody>(OwnerOf(e.bodyB));
    r.relativeVelocity = e.relativeVelocity;
    r.impulse = e.impulse;
    r.points.reserve(e.contacts.size());
    for (const auto& p : e.contacts) {
      r.points.push_back(Report::Point{p.point, p.normal, p.separation, p.impulse});
    }
    pending_->reports.push_back(std::move(r));
  }
  for (const JointBreakEvent& b : world_.JointBreaks()) {
    auto* joint = static_cast<FixedJoint*>(b.joint->userData);
    if (!joint) continue;
    // The joint is marked broken at once, while the component itself is destroyed only after its
    // receivers have heard of it in DeliverReports.
    joint->broken_ = true;
    pending_->joints.push_back(JointReport{scene::Ref<FixedJoint>(joint), b.breakForce});
  }
}

void PhysicsSystem::DeliverReports() {
  Pending now;
  // The queue is emptied before any callback runs. A receiver that steps the simulation adds to
  // the fresh pending_ and not to the vectors being walked here; those reports wait for the next
  // delivery.
  std::swap(now, *pending_);
  for (const Report& r : now.reports) {
    for (int side = 0; side < 2; ++side) {
      const bool forA = side == 0;
      // Looked up per side just before use, so side b reflects whatever side a's receivers
      // destroyed. With neither collider nor body left, the side is skipped.
      const auto listeners = Listeners(forA ? r.a : r.b, forA ? r.bodyA : r.bodyB);
      if (listeners.empty()) continue;
      if (r.trigger) {
        const scene::Ref<Collider>& other = forA ? r.b : r.a;
        for (const auto& object : listeners) {
          ForEachReceiver(object,
                          r.phase == ContactPhase::Enter  ? "OnTriggerEnter"
                          : r.phase == ContactPhase::Stay ? "OnTriggerStay"
                                                          : "OnTriggerExit",
                          [&](ContactReceiver& receiver) {
                            // Resolved anew for each receiver, because an earlier one may have
                            // destroyed it. Trigger callbacks take a reference, so without the
                            // other collider there is nothing to pass and the call is dropped.
                            Collider* o = other.Get();
                            if (!o) return;
                            switch (r.phase) {
                              case ContactPhase::Enter:
                                receiver.OnTriggerEnter(*o);
                                break;
                              case ContactPhase::Stay:
                                receiver.OnTriggerStay(*o);
                                break;
                              case ContactPhase::Exit:
                                receiver.OnTriggerExit(*o);
                                break;
                            }
                          });
        }
        continue;
      }
      // Built once per side and shared by its listeners. Unlike a trigger report, it goes out even
      // if the other collider is gone, with handles that no longer resolve.
      const Collision collision = MakeCollision(r, forA);
      for (const auto& object : listeners) {
        ForEachReceiver(object,
                        r.phase == ContactPhase::Enter  ? "OnCollisionEnter"
                        : r.phase == ContactPhase::Stay ? "OnCollisionStay"
                                                        : "OnCollisionExit",
                        [&](ContactReceiver& receiver) {
                          switch (r.phase) {
                            case ContactPhase::Enter:
                              receiver.OnCollisionEnter(collision);
                              break;
                            case ContactPhase::Stay:
                              receiver.OnCollisionStay(collision);
                              break;
                            case ContactPhase::Exit:
                              receiver.OnCollisionExit(collision);
                              break;
                          }
                        });
      }
    }
  }
  for (const JointReport& j : now.joints) {
    FixedJoint* joint = j.joint.Get();
    if (!joint) continue;
    // Held by handle because a receiver may destroy the joint or its whole object during
    // OnJointBreak.
    const scene::Ref<scene::GameObject> object(&joint->GetGameObject());
    ForEachReceiver(object, "OnJointBreak",
                    [&](ContactReceiver& receiver) { receiver.OnJointBreak(j.breakForce); });
    // A broken joint is removed here unless a receiver already did so.
    if (j.joint) scene::Object::Destroy(scene::Ref<scene::Object>(j.joint.Get()));
  }
}

void PhysicsSystem::Interpolate() {
  const auto& time = scene_.GetTime();
  const float fixed = time.FixedDeltaTime();
  // How far the frame lies past the last fixed step, as a fraction of a step. With a step of 0.02,
  // a time of 1.03 and a fixed time of 1.02, alpha is 0.5. A zero step gives 1 instead of a
  // division by zero.
  const float alpha =
      fixed > 0.0f ? static_cast<float>((time.TimeSinceStart() - time.FixedTime()) / fixed) : 1.0f;
  // The clamp keeps a frame that runs more than one step ahead at 1, so 1.4 becomes 1.
  for (auto& [id, body] : bodies_) body->WriteInterpolated(std::clamp(alpha, 0.0f, 1.0f));
}

// Subscribers run in the order they subscribed and share one span, so each sees the changes made
// by those before it.
void PhysicsSystem::RunContactModify(std::span<ModifiableContactPair> pairs) {
  std::erase_if(modifiers_, [](const auto& entry) { return !entry->active; });
  // The copy keeps the entries alive and the loop valid while callbacks subscribe or unsubscribe.
  // A subscriber added now is first called on the next run.
  const auto snapshot = modifiers_;
  for (const auto& entry : snapshot) {
    // Checked again because an earlier callback in this run may have ended this subscription.
    if (!entry->active) continue;
    try {
      entry->callback(pairs);
    } catch (...) {
      // The step goes on without this subscriber's remaining changes.
      scene::LogException(std::current_exception(), "in a contact-modification callback");
    }
  }
}

// The returned handle controls the lifetime: letting it go out of scope ends the subscription.
ContactModifySubscription PhysicsSystem::SubscribeContactModify(ContactModifyCallback callback) {
  auto entry = std::make_shared<ContactModifySubscription::Entry>();
  entry->callback = std::move(callback);
  modifiers_.push_back(entry);
  return ContactModifySubscription(entry);
}

// ---------------------------------------------------------------------------------------------

namespace {

// Turns raw simulation pointers into handles that a caller can keep. Without an owning collider,
// the collider and transform handles stay empty.
RaycastHit ToHit(const CoreRaycastHit& core) {
  RaycastHit hit;
  hit.point = core.point;
  hit.normal = core.normal;
  hit.distance = core.distance;
  if (Collider* c = OwnerOf(core.collider)) {
    hit.collider = scene::Ref<Collider>(c);
    hit.transform = scene::Ref<scene::Transform>(&c->GetTransform());
  }
  hit.rigidbody = scene::Ref<Rigidbody>(OwnerOf(core.body));
  return hit;
}

}  // namespace

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                            float maxDistance, std::uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
  CoreRaycastHit core;
  if (!world_.Raycast(origin, direction, maxDistance, &core, layerMask, triggers)) return false;
  // hit may be null when only the yes or no matters. On a miss it is left as it was, so its old
  // content must not be read as a result.
  if (hit) *hit = ToHit(core);
  return true;
}

bool PhysicsSystem::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                               RaycastHit* hit, float maxDistance, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
  CoreRaycastHit core;
  if (!world_.SphereCast(origin, radius, direction, maxDistance, &core, layerMask, triggers)) {
    return false;
  }
  if (hit) *hit = ToHit(core);
  return true;
}

namespace {

// Returns how many slots were written, not how many colliders were found: five found with room for
// three returns 3. A result equal to the span's size may therefore be cut short. Slots past the
// count keep their old content.
int CopyOwners(const std::vector<ColliderCore*>& found, std::span<scene::Ref<Collider>> results) {
  int n = 0;
  for (ColliderCore* core : found) {
    if (static_cast<std::size_t>(n) >= results.size()) break;
    // A core without an owner takes no slot, so the written results stay contiguous.
    if (Collider* c = OwnerOf(core))
      results[static_cast<std::size_t>(n++)] = scene::Ref<Collider>(c);
  }
  return n;
}

}  // namespace

int PhysicsSystem::OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                         std::span<scene::Ref<Collider>> results,
                                         std::uint32_t layerMask,
                                         QueryTriggerInteraction triggers) {
  return CopyOwners(world_.OverlapSphereAll(center, radius, layerMask, triggers), results);
}

int PhysicsSystem::OverlapCapsuleNonAlloc(const glm::vec3& point0, const glm::vec3& point1,
                                          float radius, std::span<scene::Ref<Collider>> results,
                                          std::uint32_t layerMask,
                                          QueryTriggerInteraction triggers) {
  return CopyOwners(world_.OverlapCapsuleAll(point0, point1, radius, layerMask, triggers), results);
}

std::vector<scene::Ref<Collider>> PhysicsSystem::OverlapSphere(const glm::vec3& center,
                                                               float radius,
                                                               std::uint32_t layerMask,
                                                               QueryTriggerInteraction triggers) {
  std::vector<scene::Ref<Collider>> out;
  for (ColliderCore* core : world_.OverlapSphereAll(center, radius, layerMask, triggers)) {
    if (Collider* c = OwnerOf(core)) out.emplace_back(c);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------

namespace {

// For calls that change state, where a missing system would silently lose the request. Queries and
// getters use Current directly and fall back to a default without logging.
PhysicsSystem* RequireCurrent(const char* what) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) scene::LogError(std::string("Physics.") + what + ": there is no physics system");
  return system;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                      float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s && s->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         RaycastHit* hit, float maxDistance, std::uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s && s->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius,
                                   std::span<scene::Ref<Collider>> results, std::uint32_t layerMask,
                                   QueryTriggerInteraction triggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  // Without a system the count is 0 and results is not touched.
  return s ? s->OverlapSphereNonAlloc(center, radius, results, layerMask, triggers) : 0;
}

std::vector<scene::Ref<Collider>> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                                         std::uint32_t layerMask,
                                                         QueryTriggerInteraction triggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->OverlapSphere(center, radius, layerMask, triggers)
           : std::vector<scene::Ref<Collider>>{};
}

int Physics::OverlapCapsuleNonAlloc(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                    std::span<scene::Ref<Collider>> results,
                                    std::uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->OverlapCapsuleNonAlloc(point0, point1, radius, results, layerMask, triggers) : 0;
}

// Changes only the newest system's matrix; other live worlds keep theirs.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsSystem* s = RequireCurrent("IgnoreLayerCollision")) {
    s->World().Matrix().IgnoreLayerCollision(layerA, layerB, ignore);
  }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s && s->World().Matrix().GetIgnoreLayerCollision(layerA, layerB);
}

glm::vec3 Physics::Gravity() {
  PhysicsSystem* s = PhysicsSystem::Current();
  // Without a system this reports the default from a fresh PhysicsSettings, not zero.
  return s ? s->World().Settings().gravity : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(const glm::vec3& gravity) {
  if (PhysicsSystem* s = RequireCurrent("SetGravity")) s->World().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->World().Settings().queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsSystem* s = RequireCurrent("SetQueriesHitTriggers"))
    s->World().SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}

// The subscription stays with the system that is current now, even if a newer one is made later.
// Without a system the callback is dropped and the empty handle does nothing.
ContactModifySubscription Physics::SubscribeContactModify(
    PhysicsSystem::ContactModifyCallback callback) {
  PhysicsSystem* s = RequireCurrent("SubscribeContactModify");
  return s ? s->SubscribeContactModify(std::move(callback)) : ContactModifySubscription{};
}

}  // namespace engine::physics
