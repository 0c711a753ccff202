/*
 * Keeps a panic countdown per entity and switches the walker's speed and target at both ends of
 * it. Requests are handled before the countdown, so a panic started in this run already loses this
 * frame's time.
 */
#include "gameplay/npc/panic_system.h"

namespace tarnwell::core::ecs::npc {

void PanicSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = requests_.Pool<AddPanicComp>();
  for (int entity : requests_) {
    AddPanic(entity, requests.Get(entity));
    requests.Del(entity);
  }
  // Without a clock the step is 0 and no panic runs down.
  const float dt = time_ ? time_->DeltaTime() : 0.0f;
  auto& panics = panicking_.Pool<PanicComp>();
  for (int entity : panicking_) RunAway(entity, panics.Get(entity), dt);
}

void PanicSystem::AddPanic(int entity, const AddPanicComp& request) {
  float duration = kNonHumanPanicTime;
  if (humans_->Has(entity)) {
    const common::HumanComp& human = humans_->Get(entity);
    // Drawn even for a forced request, so one request always takes one draw.
    const bool rolled = Random().Value() < human.PanicProbability;
    if (!rolled && !request.Forced) return;
    duration = human.PanicTime;
  }
  // Someone already panicking only has the timer set anew below: 2 s left and a 5 s request give 5
  // s, not 7.
  if (!panics_->Has(entity)) {
    activated_->Add(entity);
    panics_->Add(entity);
    if (agents_->Has(entity)) {
      agents_->Get(entity).speed = kPanicSpeed;
      SeekWayPoint(entity);
    }
  }
  panics_->Get(entity).Time = duration;
}

void PanicSystem::RunAway(int entity, PanicComp& panic, float dt) {
  panic.Time -= dt;
  if (panic.Time <= 0.0f) StopPanic(entity);
}

void PanicSystem::StopPanic(int entity) {
  panics_->Del(entity);
  // Needs no Has test, because the panicking_ filter that leads here requires an AgentComp.
  movement::AgentComp& agent = agents_->Get(entity);
  agent.speed = agent.originalSpeed;
  SeekWayPoint(entity);
}

void PanicSystem::SeekWayPoint(int entity) {
  // A request may still be pending, and one is enough.
  if (!seekers_->Has(entity)) seekers_->Add(entity);
}

}  // namespace tarnwell::core::ecs::npc
