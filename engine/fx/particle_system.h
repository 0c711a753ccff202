#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}  // namespace engine::serial

namespace engine::fx {

// One live particle. Rotation3D is in degrees, applied z, then x, then y.
struct Particle {
  glm::vec3 Position{0.0f};
  glm::vec3 Velocity{0.0f};
  glm::vec3 Rotation3D{0.0f};
  glm::vec3 StartSize3D{1.0f};
  glm::u8vec4 StartColor{255, 255, 255, 255};
  float StartLifetime = 0.0f;
  float RemainingLifetime = 0.0f;

  friend bool operator==(const Particle&, const Particle&) = default;
};

// What new particles start with.
struct MainModule {
  float StartLifetime = 5.0f;
  float StartSpeed = 5.0f;  // along +y of the system's object
  // With StartSize3D, StartSize gives each axis; otherwise StartSize.x is used for all three.
  bool StartSize3D = false;
  glm::vec3 StartSize{1.0f};
  // With StartRotation3D, StartRotation gives each axis; otherwise only z turns (by its z).
  bool StartRotation3D = false;
  glm::vec3 StartRotation{0.0f};  // degrees
  glm::u8vec4 StartColor{255, 255, 255, 255};
  float GravityModifier = 0.0f;  // multiples of 9.81 m/s^2 pulling along -y
  int MaxParticles = 1000;
  bool PlayOnAwake = true;
};

// A CPU particle system: particles are emitted at the object's world position, fly with their
// velocity under gravity and die when their lifetime runs out. Live particles keep their order:
// emitted ones go to the end, dead ones are removed without reordering the rest. Simulation runs
// once per frame after the frame's updates, while playing.
class ParticleSystem : public scene::Behaviour {
 public:
  static void DeclareFields(serial::Fields<ParticleSystem>& fields);

  MainModule& Main() { return main_; }
  const MainModule& Main() const { return main_; }

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  int MaxParticles() const { return main_.MaxParticles; }

  // Emits up to count particles (never past MaxParticles); returns how many were made.
  int Emit(int count);
  // Copies particles [offset, offset + size) that exist into out; returns how many were copied.
  int GetParticles(std::span<Particle> out, int size, int offset = 0) const;
  // Overwrites live particles from offset on with the first `size` of in (clipped to the live
  // ones); returns how many were written.
  int SetParticles(std::span<const Particle> in, int size, int offset = 0);
  const std::vector<Particle>& Particles() const { return particles_; }

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  void Clear() { particles_.clear(); }

  // Advances every particle by dt seconds and removes the dead ones.
  void Simulate(float dt);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  MainModule main_;
  std::vector<Particle> particles_;
  bool playing_ = false;
};

}  // namespace engine::fx
