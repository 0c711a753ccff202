#pragma once

#include "core/pooling/poolable_behaviour.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::pooling {

// A pooled particle effect that hands itself back once all its particles (child systems
// included) are dead, or at once when its particle system reports that it stopped. The check
// runs every 0.5 s of real time while the object is active; callers play the effect after taking
// it.
class PoolableParticles : public PoolableBehaviour,
                          public engine::fx::ParticleSystemStoppedListener {
 public:
  static constexpr float kCheckCooldown = 0.5f;  // seconds of real time between checks

  bool autoPushToPool = true;

  PoolableParticles() = default;
  PoolableParticles(const PoolableParticles& other)
      : PoolableBehaviour(other), autoPushToPool(other.autoPushToPool) {}

  static void DeclareFields(engine::serial::Fields<PoolableParticles>& fields);

  // The particle system on this object (looked up once).
  engine::scene::Ref<engine::fx::ParticleSystem> ParticleSystem();
  // Starts the check on demand, for effects whose autoPushToPool is off.
  void PushToPoolWhenNoParticlesAlive();
  // Whether this object's systems or their children hold live particles.
  bool HasLiveParticles() const;

 protected:
  void OnParticleSystemStopped() override { PushToPool(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::tasks::Task<> CheckAlive(engine::scene::Ref<PoolableParticles> self,
                                          engine::tasks::CancellationToken token);

  engine::scene::Ref<engine::fx::ParticleSystem> m_ParticleSystem;
  engine::tasks::CancellationSource check_;
};

}  // namespace tarnwell::pooling
