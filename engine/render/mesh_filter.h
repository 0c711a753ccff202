#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine::render {

class Mesh;

// Holds the mesh its object's MeshRenderer draws. Copies of the object share the mesh.
class MeshFilter final : public scene::Component {
 public:
  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // Same mesh as SharedMesh: meshes here are never shared behind a filter's back.
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine::render
