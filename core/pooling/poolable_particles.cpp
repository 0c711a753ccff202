/*
 * Returns a particle effect to the pool by polling it from a coroutine. Enabling the object starts
 * the check, disabling it cancels the check, and a push ends it from within.
 */
#include "core/pooling/poolable_particles.h"

#include "engine/fx/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"

namespace tarnwell::pooling {

using engine::scene::Ref;

void PoolableParticles::DeclareFields(engine::serial::Fields<PoolableParticles>& fields) {
  fields.Add("autoPushToPool", &PoolableParticles::autoPushToPool);
}

Ref<engine::fx::ParticleSystem> PoolableParticles::ParticleSystem() {
  if (!m_ParticleSystem) m_ParticleSystem = GetComponent<engine::fx::ParticleSystem>();
  return m_ParticleSystem;
}

bool PoolableParticles::HasLiveParticles() const {
  for (const auto& system : GetGameObject().GetComponentsInChildren<engine::fx::ParticleSystem>()) {
    if (system->ParticleCount() > 0) return true;
  }
  return false;
}

void PoolableParticles::OnEnable() {
  if (autoPushToPool) PushToPoolWhenNoParticlesAlive();
}

void PoolableParticles::OnDisable() {
  check_.Cancel();
}

void PoolableParticles::PushToPoolWhenNoParticlesAlive() {
  // Cancelling the previous check first keeps repeated calls from leaving two checks running; the
  // new one needs a fresh, uncancelled source.
  check_.Cancel();
  check_ = engine::tasks::CancellationSource();
  CheckAlive(Ref<PoolableParticles>(this), check_.Token()).Forget();
}

engine::tasks::Task<> PoolableParticles::CheckAlive(Ref<PoolableParticles> self,
                                                    engine::tasks::CancellationToken token) {
  while (true) {
    // Waiting before the first test gives the taker time to play the effect, which is enabled
    // before the pool returns it.
    co_await engine::tasks::DelayUnscaled(kCheckCooldown, token);
    // The object may be destroyed during the wait, so the reference is resolved again on each
    // round.
    PoolableParticles* effect = self.Get();
    if (!effect) co_return;
    if (!effect->HasLiveParticles()) {
      effect->PushToPool();
      co_return;
    }
  }
}

}  // namespace tarnwell::pooling
