/*
 * Bursts removed voxels into coloured particles and returns the effect object to its pool
 * afterwards. Play sets the start values, emits a batch and then writes position and colour into
 * the new particles directly. Two paths lead to PushToPool: the particle system's stop report and
 * a polling task started in Awake. PushToPool also undoes a material override, so the next user of
 * the object gets the original look.
 */
#include "gameplay/vfx/poolable_voxel_particles_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/particle_system_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"

namespace tarnwell::core::ecs::vfx {

using engine::fx::Particle;
using engine::scene::Ref;
using quillast::voxel_engine::VoxelData;

namespace {

bool IsFinite(const glm::mat4& m) {
  const float* v = glm::value_ptr(m);
  return std::all_of(v, v + 16, [](float f) { return std::isfinite(f); });
}

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Copies the configured fields only. Cached components, the override state, the check flag and the
// cancellation source start fresh, so a copy looks up its own renderer and runs its own check.
PoolableVoxelParticlesSystem::PoolableVoxelParticlesSystem(
    const PoolableVoxelParticlesSystem& other)
    : PoolableBehaviour(other),
      particles(other.particles),
      mod(other.mod),
      autoPushToPool(other.autoPushToPool),
      addScale(other.addScale) {}

void PoolableVoxelParticlesSystem::DeclareFields(
    engine::serial::Fields<PoolableVoxelParticlesSystem>& fields) {
  fields.Add("particles", &PoolableVoxelParticlesSystem::particles)
      .Add("mod", &PoolableVoxelParticlesSystem::mod)
      .Add("autoPushToPool", &PoolableVoxelParticlesSystem::autoPushToPool)
      .Add("addScale", &PoolableVoxelParticlesSystem::addScale);
}

Ref<engine::fx::ParticleSystem> PoolableVoxelParticlesSystem::ParticleSystem() {
  // Looked up on first use and kept; a lookup that found nothing is tried again on the next call.
  if (!m_ParticleSystem) m_ParticleSystem = GetComponent<engine::fx::ParticleSystem>();
  return m_ParticleSystem;
}

Ref<engine::render::ParticleSystemRenderer> PoolableVoxelParticlesSystem::Renderer() {
  if (!m_Renderer) m_Renderer = GetComponent<engine::render::ParticleSystemRenderer>();
  return m_Renderer;
}

bool PoolableVoxelParticlesSystem::IsMaxParticlesReached() {
  return particles && particles->ParticleCount() >= particles->MaxParticles();
}

int PoolableVoxelParticlesSystem::Play(std::span<const VoxelData> voxels,
                                       const glm::mat4& transformationMatrix) {
  if (!particles || !IsFinite(transformationMatrix)) return 0;
  engine::fx::ParticleSystem& system = *particles;
  const int c = system.ParticleCount();
  const int max = system.MaxParticles();
  const int count = static_cast<int>(voxels.size());
  // Ten voxels with mod 3 give n = 3, taken from indices 0, 3 and 6. A mod of zero or less gives
  // 0, which also keeps the stepping loop below from running without end.
  int n = mod <= 0 ? 0 : count / mod;
  // With 98 of 100 particles alive, at most 2 more are asked for; the inner max keeps the upper
  // bound from going negative.
  n = std::clamp(n, 0, std::max(0, max - c));

  const glm::mat4& m = transformationMatrix;
  // The lengths of the matrix's first three columns are its scale along each axis.
  const glm::vec3 s(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                    glm::length(glm::vec3(m[2])));
  glm::mat3 turn(1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    // Dividing by the length leaves a pure direction: (0, 2, 0) becomes (0, 1, 0). An axis of zero
    // length keeps its identity column, which avoids a division by zero.
    if (s[axis] > 0.0f) turn[axis] = glm::vec3(m[axis]) / s[axis];
  }
  const glm::quat r = glm::quat_cast(turn);
  engine::fx::MainModule& main = system.Main();
  // The start values are set before Emit so that the new particles begin with them.
  main.StartSize = s * addScale;
  // The rotation's own x, y and z read as radians: how the effect has always turned its debris.
  main.StartRotation = glm::degrees(glm::vec3(r.x, r.y, r.z));
  // From here n is the number Emit reports, and it bounds the writes into the new slots.
  n = system.Emit(n);
  if (n == 0) return 0;

  // The new particles are changed where they stand rather than copied out and back.
  const std::span<Particle> made = system.ParticlesFrom(c);
  int i = 0;
  const glm::mat3 linear(m);
  const glm::vec3 move(m[3]);
  for (int v = 0; v < count && i < n; v += mod) {
    const glm::vec3 position = linear * (voxels[v].Position + Offset) + move;
    // A finite matrix can still give a non-finite place, through the voxel's own position or an
    // overflow. Such a voxel uses up no slot, because i moves on only below; a later voxel may
    // take it.
    if (!IsFinite(position)) continue;
    Particle& p = made[static_cast<std::size_t>(i++)];
    p.Position = position;
    p.StartColor = voxels[v].Color;
  }
  const int placed = i;
  // Slots whose voxel had no finite place die before they are ever drawn.
  for (; i < n; ++i) made[static_cast<std::size_t>(i)].RemainingLifetime = 0.0f;
  return placed;
}

void PoolableVoxelParticlesSystem::OverrideMaterial(engine::render::MaterialPtr material) {
  auto renderer = Renderer();
  if (!renderer) return;
  // Only the first override saves the material. A second one would otherwise save the first
  // override as the original.
  if (!materialOverridden_) {
    originalMaterial = renderer->SharedMaterial();
    materialOverridden_ = true;
  }
  renderer->SetSharedMaterial(std::move(material));
}

void PoolableVoxelParticlesSystem::PushToPool() {
  // The material is restored before the base class takes the object back, and clearing the flag
  // lets the next life save afresh.
  if (materialOverridden_) {
    if (auto renderer = Renderer()) renderer->SetSharedMaterial(originalMaterial);
    originalMaterial.reset();
    materialOverridden_ = false;
  }
  PoolableBehaviour::PushToPool();
}

bool PoolableVoxelParticlesSystem::AnyParticleAlive() const {
  for (const auto& system :
       GetGameObject().GetComponentsInChildren<engine::fx::ParticleSystem>(true)) {
    if (system->ParticleCount() > 0) return true;
  }
  return false;
}

void PoolableVoxelParticlesSystem::Awake() {
  // Once in the object's life: later lives go back through the stop report.
  if (!autoPushToPool || checkRunning_) return;
  checkRunning_ = true;
  // The task gets a Ref rather than a bare pointer, since the object can be destroyed while the
  // task waits.
  CheckAliveParticlesRoutine(Ref<PoolableVoxelParticlesSystem>(this),
                             checkAliveParticlesRoutine.Token())
      .Forget();
}

void PoolableVoxelParticlesSystem::OnDestroy() {
  checkAliveParticlesRoutine.Cancel();
  PoolableBehaviour::OnDestroy();
}

engine::tasks::Task<> PoolableVoxelParticlesSystem::CheckAliveParticlesRoutine(
    Ref<PoolableVoxelParticlesSystem> self, engine::tasks::CancellationToken token) {
  while (true) {
    // Waiting comes first, so an effect played shortly after Awake has time to emit before it is
    // judged empty.
    co_await engine::tasks::DelayUnscaled(CheckCooldown, token);
    PoolableVoxelParticlesSystem* effect = self.Get();
    if (!effect) co_return;
    if (!effect->AnyParticleAlive()) {
      effect->checkRunning_ = false;
      effect->PushToPool();
      co_return;
    }
  }
}

}  // namespace tarnwell::core::ecs::vfx
