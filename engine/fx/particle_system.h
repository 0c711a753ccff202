#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/fx/gradient.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}  // namespace engine::serial

namespace engine::scene {
class Random;
class World;
}  // namespace engine::scene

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

// A start value: one constant (Min == Max) or drawn uniformly between Min and Max per particle.
struct MinMaxFloat {
  float Min = 0.0f;
  float Max = 0.0f;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : Min(constant), Max(constant) {}  // NOLINT: a constant reads as one
  MinMaxFloat(float min, float max) : Min(min), Max(max) {}
  float Evaluate(scene::Random& random) const;
  friend bool operator==(const MinMaxFloat&, const MinMaxFloat&) = default;
};

// Per axis like MinMaxFloat, each axis drawn on its own.
struct MinMaxVector3 {
  glm::vec3 Min{0.0f};
  glm::vec3 Max{0.0f};
  MinMaxVector3() = default;
  MinMaxVector3(const glm::vec3& constant) : Min(constant), Max(constant) {}  // NOLINT
  MinMaxVector3(const glm::vec3& min, const glm::vec3& max) : Min(min), Max(max) {}
  glm::vec3 Evaluate(scene::Random& random) const;
  friend bool operator==(const MinMaxVector3&, const MinMaxVector3&) = default;
};

// A colour, a blend at one random point between two colours, or a gradient read at the point
// of the system's cycle a particle is emitted at.
struct MinMaxColor {
  glm::u8vec4 Min{255, 255, 255, 255};
  glm::u8vec4 Max{255, 255, 255, 255};
  std::optional<Gradient> ColorGradient;
  MinMaxColor() = default;
  MinMaxColor(const glm::u8vec4& constant) : Min(constant), Max(constant) {}  // NOLINT
  MinMaxColor(const glm::u8vec4& min, const glm::u8vec4& max) : Min(min), Max(max) {}
  MinMaxColor(const Gradient& gradient) : ColorGradient(gradient) {}  // NOLINT
  glm::u8vec4 Evaluate(scene::Random& random) const { return Evaluate(random, 0.0f); }
  // `cycleFraction`: how far into its cycle (0 to 1) the system is.
  glm::u8vec4 Evaluate(scene::Random& random, float cycleFraction) const;
  friend bool operator==(const MinMaxColor&, const MinMaxColor&) = default;
};

// What happens once a non-looping system's duration has passed and its last particle died.
enum class ParticleSystemStopAction { None = 0, Report = 1 };

// What new particles start with, and how the system runs.
struct MainModule {
  float Duration = 5.0f;  // seconds of one cycle
  bool Looping = true;
  MinMaxFloat StartLifetime{5.0f};
  MinMaxFloat StartSpeed{5.0f};  // along the shape's direction (+y of the object without one)
  // With StartSize3D, StartSize gives each axis; otherwise its x is used for all three.
  bool StartSize3D = false;
  MinMaxVector3 StartSize{glm::vec3(1.0f)};
  // With StartRotation3D, StartRotation gives each axis; otherwise only z turns (by its z).
  bool StartRotation3D = false;
  MinMaxVector3 StartRotation{glm::vec3(0.0f)};  // degrees
  MinMaxColor StartColor;
  float GravityModifier = 0.0f;  // multiples of 9.81 m/s^2 pulling along -y
  int MaxParticles = 1000;
  // Plays from time 0 each time the system is activated.
  bool PlayOnAwake = true;
  ParticleSystemStopAction StopAction = ParticleSystemStopAction::None;
};

struct ParticleBurst {
  float Time = 0.0f;  // seconds into the cycle
  int Count = 0;
  friend bool operator==(const ParticleBurst&, const ParticleBurst&) = default;
};

struct EmissionModule {
  bool Enabled = true;
  float RateOverTime = 0.0f;  // particles a second while playing
  std::vector<ParticleBurst> Bursts;
};

enum class ParticleShapeType { Sphere = 0, Hemisphere = 1, Cone = 2 };

// Where particles start and which way they fly, in the object's frame (its scale included). Without
// a shape they start at the object's position flying along its +y. The hemisphere and the cone open
// toward +y.
struct ShapeModule {
  bool Enabled = false;
  ParticleShapeType ShapeType = ParticleShapeType::Cone;
  float Radius = 1.0f;
  float Angle = 25.0f;  // the cone's half angle, degrees
};

// A factor on the start size by normalised age (0 at birth, 1 at death): straight lines between
// keys (x age, y factor), held flat beyond the first and last key. No keys: factor 1.
struct SizeOverLifetimeModule {
  bool Enabled = false;
  std::vector<glm::vec2> Keys;
  float Evaluate(float age) const;
};

// A horizontal plane at world height Height that particles land on: the part of the velocity
// into the plane is reversed and scaled by Bounce, and each hit takes LifetimeLoss of the start
// lifetime away. A particle rests on it by its half height.
//
// With World set the particles hit the physics world instead: each moving particle casts a ray
// along its step against the CollidesWith layers; a hit puts it at the point, bounces it the same
// way and records the collision for the other object. With SendCollisionMessages the object's
// ParticleCollisionListener components hear, after the step, of every object hit in it.
struct CollisionModule {
  bool Enabled = false;
  float Height = 0.0f;
  float Bounce = 1.0f;
  float LifetimeLoss = 0.0f;  // fraction of the start lifetime
  bool World = false;
  std::uint32_t CollidesWith = 0xFFFFFFFFu;
  bool SendCollisionMessages = false;
};

// One particle's hit of the physics world in the last step.
struct ParticleCollisionEvent {
  glm::vec3 intersection{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 velocity{0.0f};  // before the bounce
  scene::Ref<scene::Component> colliderComponent;
};

// Components on the same object as a particle system that want its particles' world hits.
class ParticleCollisionListener {
 public:
  virtual ~ParticleCollisionListener() = default;
  virtual void OnParticleCollision(scene::GameObject& other) = 0;
};

// Components on the same object as a particle system that want to hear when it stops with its
// stop action Report.
class ParticleSystemStoppedListener {
 public:
  virtual ~ParticleSystemStoppedListener() = default;
  virtual void OnParticleSystemStopped() = 0;
};

// A CPU particle system in world space. Particles are emitted from the shape, fly with their
// velocity under gravity, land on the collision plane and die when their lifetime runs out. Live
// particles keep their order: emitted ones go to the end, dead ones are removed without
// reordering the rest. Random start values come from the world's Random.
//
// A life starts with Play (or with activation, when PlayOnAwake): its clock runs from 0 in
// scaled game time, emitting by rate and bursts. A non-looping system stops emitting once its
// duration has passed; Stop ends emission at once. When a life has stopped emitting and no
// particle lives, the life ends and, with the stop action Report, the object's
// ParticleSystemStoppedListener components hear it once. Deactivation ends the life silently and
// clears the particles. The simulation runs once per frame in the Animation phase, after the
// culling groups; a paused system keeps its particles and clock still until played again.
class ParticleSystem : public scene::Behaviour {
 public:
  static void DeclareFields(serial::Fields<ParticleSystem>& fields);

  MainModule& Main() { return main_; }
  const MainModule& Main() const { return main_; }
  EmissionModule& Emission() { return emission_; }
  const EmissionModule& Emission() const { return emission_; }
  ShapeModule& Shape() { return shape_; }
  const ShapeModule& Shape() const { return shape_; }
  SizeOverLifetimeModule& SizeOverLifetime() { return sizeOverLifetime_; }
  const SizeOverLifetimeModule& SizeOverLifetime() const { return sizeOverLifetime_; }
  CollisionModule& Collision() { return collision_; }
  const CollisionModule& Collision() const { return collision_; }

  // Live particles of every enabled system of the world.
  static long long LiveParticles(const scene::World& world);

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  int MaxParticles() const { return main_.MaxParticles; }

  // Emits up to count particles (never past MaxParticles) with the start values; returns how
  // many were made.
  int Emit(int count);
  // Copies particles [offset, offset + size) that exist into out; returns how many were copied.
  int GetParticles(std::span<Particle> out, int size, int offset = 0) const;
  // Overwrites live particles from offset on with the first `size` of in (clipped to the live
  // ones); returns how many were written.
  int SetParticles(std::span<const Particle> in, int size, int offset = 0);
  const std::vector<Particle>& Particles() const { return particles_; }
  // The live particles from offset on (none when offset is out of range), to change in place
  // without copying them out and back.
  std::span<Particle> ParticlesFrom(int offset);

  // Resumes a paused life (emitting, or with live particles); otherwise starts a life from time 0
  // unless one is emitting; live particles stay.
  void Play(bool withChildren = true);
  // Freezes emission and particles where they are.
  void Pause(bool withChildren = true);
  bool IsPaused() const { return paused_; }
  // Ends emission; live particles play out unless cleared.
  void Stop(bool withChildren = true, bool clear = false);
  // Emitting now (inside its duration, or looping).
  bool IsPlaying() const { return emitting_; }
  // Emitting, or holding live particles.
  bool IsAlive(bool withChildren = true) const;
  void Clear(bool withChildren = true);
  // Seconds into the current cycle.
  float Time() const { return time_; }

  // Advances every particle by dt seconds (age, gravity, the plane or the world) and removes the
  // dead ones.
  void Simulate(float dt);
  // The last step's world hits on `other`'s colliders, appended to out; returns how many.
  int GetCollisionEvents(const scene::GameObject& other,
                         std::vector<ParticleCollisionEvent>& out) const;
  // One frame of a playing system: the clock, emission, then the particles.
  void Step(float dt);
  // The current size of a particle (start size times size over lifetime).
  glm::vec3 CurrentSize(const Particle& p) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  template <class HalfHeight>
  void Integrate(float dt, bool land, HalfHeight halfHeight);
  void StartLife();
  void EmitForTime(float from, float to);
  void EndLifeIfDone();
  void ReportStopped();
  void CollideWithWorld(const std::vector<glm::vec3>& from);
  void ReportCollisions();
  scene::Random& GetRandom() const;

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  SizeOverLifetimeModule sizeOverLifetime_;
  CollisionModule collision_;
  std::vector<Particle> particles_;
  std::vector<ParticleCollisionEvent> collisions_;  // of the last step
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate
  bool emitting_ = false;
  bool lifeOpen_ = false;
  bool paused_ = false;
};

}  // namespace engine::fx
