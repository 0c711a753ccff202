#pragma once

#include <memory>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/baked_mesh.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::physics {

class ColliderCore;
class PhysicsSystem;
class Rigidbody;
struct ShapeDesc;

// The shape of a game object for physics: static where it stands, or part of the body of the
// nearest Rigidbody on its object or above it. It takes the object's layer, world pose and scale
// at every physics step. Enabled and active: it collides; otherwise it is out of the world.
class Collider : public scene::Behaviour {
 public:
  Collider();
  Collider(const Collider& other);
  ~Collider() override;
  static void DeclareFields(serial::Fields<Collider>& fields);

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  const PhysicMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);
  // Contacts of this collider go through the contact-modification hook.
  bool HasModifiableContacts() const { return hasModifiableContacts_; }
  void SetHasModifiableContacts(bool modifiable);

  // World box of the shape; a zero box at the object when the collider is not in the world.
  Bounds GetBounds() const;
  // The nearest point of the shape (the point itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  scene::Ref<Rigidbody> AttachedRigidbody() const;

  // The simulation collider; none while the collider is not in the world.
  ColliderCore* Core() const { return core_.get(); }

 protected:
  // The shape in the object's own space, before the object's scale.
  virtual ShapeDesc Shape() const = 0;
  // Subclasses call this after changing what Shape() returns.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  void Sync();
  void ResolveBody();
  // Whether the collider switches on in the pass that switches its parked body on.
  bool SwitchesOnWithBody() const;
  void DropParked();
  void PlaceAttached(Rigidbody& body);

  bool isTrigger_ = false;
  bool hasModifiableContacts_ = false;
  PhysicMaterial material_;

  std::unique_ptr<ColliderCore> core_;
  // The collider kept out of the world while switched off, to come back on switch-on.
  std::unique_ptr<ColliderCore> parked_;
  PhysicsSystem* system_ = nullptr;
  scene::Ref<Rigidbody> body_;
  const void* parentSeen_ = nullptr;
  glm::vec3 seenPosition_{0.0f};
  glm::quat seenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 seenScale_{1.0f};
};

class BoxCollider final : public Collider {
 public:
  static void DeclareFields(serial::Fields<BoxCollider>& fields);
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& Size() const { return size_; }
  void SetSize(const glm::vec3& size);

 protected:
  ShapeDesc Shape() const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
 public:
  static void DeclareFields(serial::Fields<SphereCollider>& fields);
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  ShapeDesc Shape() const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  static void DeclareFields(serial::Fields<CapsuleCollider>& fields);
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }  // end to end, caps included
  void SetHeight(float height);
  int Direction() const { return direction_; }  // 0 x, 1 y, 2 z
  void SetDirection(int direction);             // throws std::invalid_argument outside 0..2

 protected:
  ShapeDesc Shape() const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A collider over a triangle mesh: concave (static or kinematic bodies) or its convex hull.
// On a non-kinematic body a concave mesh collides as its hull. Without a mesh it collides with
// nothing.
//
// Baking off the main thread: bake in a job, swap in on the main thread.
//   handle = jobs::Schedule([=, &out] { out = BakedMesh::Bake(positions, indices, convex); });
//   ... later, on the main thread: handle.Complete(); meshCollider->SetSharedMesh(out);
class MeshCollider final : public Collider {
 public:
  static void DeclareFields(serial::Fields<MeshCollider>& fields);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);
  const std::shared_ptr<const BakedMesh>& SharedMesh() const { return mesh_; }
  // Takes a bake made anywhere (a worker thread included); none clears the mesh.
  void SetSharedMesh(std::shared_ptr<const BakedMesh> mesh);
  // Bakes here and now, with the collider's convex flag.
  void SetMesh(std::span<const glm::vec3> positions, std::span<const int> indices);

 protected:
  ShapeDesc Shape() const override;

 private:
  std::shared_ptr<const BakedMesh> mesh_;
  bool convex_ = false;
};

}  // namespace engine::physics
