#include "engine/fx/particle_system.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::fx {

int ParticleSystem::Emit(int count) {
  const int room = std::max(0, main_.MaxParticles - ParticleCount());
  count = std::clamp(count, 0, room);
  if (count == 0) return 0;
  Particle p;
  p.Position = GetTransform().Position();
  p.Velocity = GetTransform().Rotation() * glm::vec3(0.0f, main_.StartSpeed, 0.0f);
  p.StartSize3D = main_.StartSize3D ? main_.StartSize : glm::vec3(main_.StartSize.x);
  p.Rotation3D =
      main_.StartRotation3D ? main_.StartRotation : glm::vec3(0.0f, 0.0f, main_.StartRotation.z);
  p.StartColor = main_.StartColor;
  p.StartLifetime = p.RemainingLifetime = main_.StartLifetime;
  particles_.insert(particles_.end(), static_cast<size_t>(count), p);
  return count;
}

int ParticleSystem::GetParticles(std::span<Particle> out, int size, int offset) const {
  if (offset < 0 || size <= 0 || offset >= ParticleCount()) return 0;
  const int n = std::min({size, ParticleCount() - offset, static_cast<int>(out.size())});
  std::copy_n(particles_.begin() + offset, n, out.begin());
  return n;
}

int ParticleSystem::SetParticles(std::span<const Particle> in, int size, int offset) {
  if (offset < 0 || size <= 0 || offset >= ParticleCount()) return 0;
  const int n = std::min({size, ParticleCount() - offset, static_cast<int>(in.size())});
  std::copy_n(in.begin(), n, particles_.begin() + offset);
  return n;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  const glm::vec3 gravity(0.0f, -9.81f * main_.GravityModifier * dt, 0.0f);
  for (Particle& p : particles_) {
    p.RemainingLifetime -= dt;
    p.Velocity += gravity;
    p.Position += p.Velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.RemainingLifetime <= 0.0f; });
}

void ParticleSystem::Awake() {
  playing_ = main_.PlayOnAwake;
}

void ParticleSystem::LateUpdate() {
  if (playing_) Simulate(GetWorld().GetTime().DeltaTime());
}

}  // namespace engine::fx
