#pragma once

#include <glm/ext/vector_float3.hpp>

namespace quillast::voxel_engine::destructions {

// A damage request: a world point and a radius in world units.
class IDamageData {
 public:
  virtual ~IDamageData() = default;
  virtual glm::vec3 WorldPoint() const = 0;
  virtual float Radius() const = 0;
};

// A damage request that also pushes the debris it breaks off.
class IForceDamageData : public IDamageData {
 public:
  virtual glm::vec3 Force() const = 0;
};

class BaseDamageData final : public IDamageData {
 public:
  BaseDamageData(const glm::vec3& worldPoint, float radius)
      : worldPoint_(worldPoint), radius_(radius) {}
  glm::vec3 WorldPoint() const override { return worldPoint_; }
  float Radius() const override { return radius_; }

 private:
  glm::vec3 worldPoint_;
  float radius_;
};

class ForceDamageData final : public IForceDamageData {
 public:
  ForceDamageData(const glm::vec3& worldPoint, const glm::vec3& force, float radius)
      : worldPoint_(worldPoint), force_(force), radius_(radius) {}
  glm::vec3 WorldPoint() const override { return worldPoint_; }
  float Radius() const override { return radius_; }
  glm::vec3 Force() const override { return force_; }

 private:
  glm::vec3 worldPoint_;
  glm::vec3 force_;
  float radius_;
};

}  // namespace quillast::voxel_engine::destructions
