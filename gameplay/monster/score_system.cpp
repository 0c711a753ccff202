/*
 * Turns requests for score into pending score on their owners, and pays money for the same award.
 * Run works through damage events, fractures, cars and then other scored objects, and removes each
 * request as it is served, so the order decides which formula an entity gets. The passes meet in
 * AddScore, which needs a positive amount and a living owner before it stores score, sends the
 * onboarding step and gives money.
 */
#include "gameplay/monster/score_system.h"

#include <exception>

#include "core/config/game_config.h"
#include "engine/scene/log.h"
#include "gameplay/items/items_service.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::vulkrag {

namespace {

// The standing share of an object's voxels times its score; nothing without voxels.
float StandingShare(quillast::voxel_engine::destructions::IDestructibleVoxels* voxels, int score) {
  if (!voxels || voxels->InitialVoxelsCount() <= 0) return 0.0f;
  // Both counts become floats before the division, or the share would truncate to 0 or 1. With 150
  // of 200 voxels standing and a score of 20 this gives 15.
  return static_cast<float>(voxels->VoxelsCount()) /
         static_cast<float>(voxels->InitialVoxelsCount()) * static_cast<float>(score);
}

}  // namespace

void ScoreSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = leftovers_.Pool<ProcessScoreComp>();
  auto& scores = scored_.Pool<ScoreComp>();
  auto& events = damageEvents_.Pool<destruction::AbstractVoxelsDamageEventComp>();
  for (int entity : damageEvents_) {
    const auto& event = events.Get(entity);
    int damaged = -1;
    // The score belongs to the damaged entity, while the request sits on the event's own entity.
    // Destroying 50 of 200 voxels on an object worth 10 awards 2.5; if a check fails, the request
    // is still removed below.
    if (event.Entity.Unpack(world_, damaged) && scores.Has(damaged) && event.TotalVoxelsCount > 0) {
      AddScore(static_cast<float>(event.VoxelsDestroyed) /
                   static_cast<float>(event.TotalVoxelsCount) *
                   static_cast<float>(scores.Get(damaged).Score),
               requests.Get(entity).ScoreOwner);
    }
    requests.Del(entity);
  }
  auto& fractures = fractures_.Pool<destruction::FractureComp>();
  for (int entity : fractures_) {
    AddScore(StandingShare(fractures.Get(entity).FractureObject.Get(), scores.Get(entity).Score),
             requests.Get(entity).ScoreOwner);
    // Fractures and cars also match the plain scored filter, so a request left here would be paid
    // a second time, at full score.
    requests.Del(entity);
  }
  auto& cars = cars_.Pool<car::CarComp>();
  for (int entity : cars_) {
    AddScore(StandingShare(cars.Get(entity).DestructibleVoxels.Get(), scores.Get(entity).Score),
             requests.Get(entity).ScoreOwner);
    requests.Del(entity);
  }
  for (int entity : scored_) {
    AddScore(static_cast<float>(scores.Get(entity).Score), requests.Get(entity).ScoreOwner);
    requests.Del(entity);
  }
  // Drops requests no pass could price, such as those on entities without a ScoreComp.
  requests.DelAll();
}

void ScoreSystem::AddScore(float score, const engine::ecs::EcsPackedEntity& owner) {
  if (score <= 0.0f) return;
  int entity = -1;
  if (!owner.Unpack(world_, entity)) return;
  if (addScores_->Has(entity)) {
    addScores_->Get(entity).Score += score;
  } else {
    addScores_->Add(entity).Score = score;
  }
  SendCollectedStep();
  if (!items_ || !config_) return;
  // The cast below drops the fraction of each award separately: a score of 2.5 at a multiplier of
  // 0.5 makes 1.25 and pays 1.
  const float money = config_->PlayerConfig.ScoreToMoneyMultiplier * score;
  items_->Give(core::items::ItemType::Money, static_cast<int>(money),
               core::items::EResourceChangePlacement::None, true);
}

// A failing report must not cost the player the award or stop the frame's later systems.
void ScoreSystem::SendCollectedStep() {
  if (!analytics_) return;
  namespace ids = tarnwell::analytics;
  try {
    analytics_->SendFunnelEvent(ids::EventsIds::Funnel, ids::FunnelsIds::InitialOnboarding,
                                ids::FunnelStepsConstantsInitialOnboarding::D0104CollectedVoxels);
  } catch (const std::exception& e) {
    // The insert succeeds only for a message not seen before, so a failure that repeats with the
    // same text is logged once.
    if (reportedFailures_.insert(e.what()).second) {
      engine::scene::LogError(std::string("ScoreSystem: the collected-voxels step was not sent: ") +
                              e.what());
    }
  }
}

}  // namespace tarnwell::core::ecs::vulkrag
