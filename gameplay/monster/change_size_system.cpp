/*
 * Moves the player body through the size table, with ChangeSizeLevelComp as the queue between its
 * passes. New bodies queue level 0, awarded score queues the level it reaches, and the last pass
 * applies each queued level and removes it. Other systems, such as UpgradesSystem, queue a level
 * by adding the same component. A forced level raises the table entry that is applied, but not the
 * level that is recorded.
 */
#include "gameplay/monster/change_size_system.h"

#include <algorithm>
#include <string>

#include "core/event_bus/bus_events.h"
#include "core/event_bus/score_events.h"
#include "engine/audio/sound_engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"

namespace tarnwell::core::ecs::vulkrag {

namespace {

// Numbers outside the enum's range, as configuration may hold, get the default ease instead of an
// invalid enum value.
engine::tween::Ease EaseOf(int number) {
  if (number < 0 || number > static_cast<int>(engine::tween::Ease::OutBounce)) {
    return engine::tween::kDefaultEase;
  }
  return static_cast<engine::tween::Ease>(number);
}

}  // namespace

// Keeps pointers into the configuration, which must outlive this system. Without a configuration
// they stay null and Run does no more than clear the level-up event.
void ChangeSizeSystem::Init(engine::ecs::EcsSystems&) {
  if (!config_) return;
  player_ = &config_->PlayerConfig;
  animation_ = &config_->PlayerAnimationConfig;
}

void ChangeSizeSystem::Run(engine::ecs::EcsSystems&) {
  // Raised by ApplyLevel in an earlier run and ended here, ahead of the early returns, so that it
  // can't linger when the table is missing or empty.
  if (eventBus_ && eventBus_->HasEventSingleton<events::PlayerLevelUpEvent>()) {
    eventBus_->DestroyEventSingleton<events::PlayerLevelUpEvent>();
  }
  if (!player_) return;
  if (player_->SizeData.empty()) {
    if (!reportedEmpty_)
      engine::scene::LogError("ChangeSizeSystem: PlayerConfig.SizeData is empty");
    reportedEmpty_ = true;
    return;
  }
  StartNewBodies();
  AddScores();
  for (int entity : changing_) ApplyLevel(entity);
}

void ChangeSizeSystem::StartNewBodies() {
  for (int entity : newBodies_) {
    sizes_->Add(entity) = {};
    // Level 0, not animated and flagged as an upgrade, so that the first sizing isn't announced as
    // a level-up.
    changes_->Add(entity) = {0, false, true};
  }
}

// The scoring_ filter leaves out bodies with a queued level change; their award stays in
// AddScoreComp until the change has been applied.
void ChangeSizeSystem::AddScores() {
  auto& awards = scoring_.Pool<AddScoreComp>();
  const auto& table = player_->SizeData;
  for (int entity : scoring_) {
    const float award = awards.Get(entity).Score;
    SizeDataComp& size = sizes_->Get(entity);
    size.Score += award;
    size.ScoreOnStage += award;
    int level = size.LevelIndex;
    // Keeps the last index whose threshold is met, so one award can skip levels: with thresholds
    // 0, 100 and 300, a score of 250 gives level 1 and 350 gives level 2. If none is met, the
    // current level stays.
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
      if (size.Score >= static_cast<float>(table[i].RequiredScore)) level = i;
    }
    if (level != size.LevelIndex) changes_->Add(entity) = {level, true, false};
    if (eventBus_) {
      auto& changed = eventBus_->NewEventSingleton<ScoreChangedEvent>();
      changed.Score = size.Score;
      changed.Delta = award;
    }
    awards.Del(entity);
  }
}

const configs::SizeData& ChangeSizeSystem::AppliedEntry(int entity, int level) {
  const auto& table = player_->SizeData;
  const int last = static_cast<int>(table.size()) - 1;
  // With 5 entries, level 1 and floor 3 give entry 3, while floor 9 is cut to 4 and logged once
  // for that value. `level` must already lie inside the table.
  int floor = forcedLevels_->Has(entity) ? forcedLevels_->Get(entity).Level : 0;
  if (floor > last) {
    // A floor past the table would stall every later level change; the last entry stands in.
    if (reportedFloors_.insert(floor).second) {
      engine::scene::LogError("ChangeSizeSystem: forced size level " + std::to_string(floor) +
                              " is past the size table's last entry " + std::to_string(last) +
                              "; the last entry is applied");
    }
    floor = last;
  }
  return table[static_cast<std::size_t>(std::max(level, floor))];
}

void ChangeSizeSystem::ApplyLevel(int entity) {
  // A copy, since the component is deleted at the end of this method.
  const ChangeSizeLevelComp request = changes_->Get(entity);
  const int last = static_cast<int>(player_->SizeData.size()) - 1;
  const int level = std::clamp(request.LevelIndex, 0, last);
  const configs::SizeData& data = AppliedEntry(entity, level);
  const auto& object = changing_.Pool<common::GameObjectComp>().Get(entity);
  const float initSize = changing_.Pool<InitSizeComp>().Get(entity).Size;
  if (object.Transform && initSize > 0.0f) {
    // The scale is relative to the body's initial size: a table size of 6 on a body of initial
    // size 2 gives scale 3.
    ChangeScaleWithAnimation(*object.Transform, glm::vec3(data.Size / initSize));
  }
  SetObjectSizeParameter(entity, data);
  if (!request.isUpgrade && eventBus_) eventBus_->NewEventSingleton<events::PlayerLevelUpEvent>();
  const float multiplier =
      forcedSpeeds_->Has(entity) ? forcedSpeeds_->Get(entity).SpeedMultiplier : 1.0f;
  if (!animatorSpeeds_->Has(entity)) animatorSpeeds_->Add(entity);
  animatorSpeeds_->Get(entity).Speed = multiplier * data.AnimatorSpeed;
  if (rigidbodies_->Has(entity)) {
    if (auto* body = rigidbodies_->Get(entity).Rigidbody.Get()) body->SetMass(data.Mass);
  }
  if (destructors_->Has(entity)) destructors_->Get(entity).Radius = data.DestructionRadius;
  if (!cameraOffsets_->Has(entity)) cameraOffsets_->Add(entity);
  cameraOffsets_->Get(entity) = {data.CameraOffset, !request.Animate};
  SizeDataComp& size = sizes_->Get(entity);
  // Points into the configuration table, so the table must not be reallocated while bodies exist.
  size.Data = &data;
  // Records the requested level without the floor: for request 1 and floor 3, Data is entry 3 but
  // LevelIndex is 1, the value AddScores compares with the score.
  size.LevelIndex = level;
  if (!levelChanged_->Has(entity)) levelChanged_->Add(entity);
  // Removing the request lets scoring_ match the body again.
  changes_->Del(entity);
}

void ChangeSizeSystem::SetObjectSizeParameter(int entity, const configs::SizeData& data) const {
  if (!sceneWorld_) return;
  engine::audio::SoundEngine* sound = engine::audio::SoundEngine::Find(*sceneWorld_);
  auto* object = changing_.Pool<common::GameObjectComp>().Get(entity).GameObject.Get();
  if (!sound || !object) return;
  const float largest = player_->SizeData.back().Size;
  // Maps size to a whole number from 1 to 100, taking the last table entry as the largest: size 2
  // of 8 is a share of 0.25, and 1 + 24.75 is cut to 25.
  const float share = largest > 0.0f ? std::clamp(data.Size / largest, 0.0f, 1.0f) : 0.0f;
  sound->SetRTPCValue("rtpc_object_size",
                      static_cast<float>(static_cast<int>(1.0f + 99.0f * share)), object);
}

void ChangeSizeSystem::ChangeScaleWithAnimation(engine::scene::Transform& transform,
                                                const glm::vec3& targetScale) const {
  // Without an animation configuration the tween gets a duration of 0.
  const float duration = animation_ ? animation_->GrowAnimationDuration : 0.0f;
  const int easing = animation_ ? animation_->GrowAnimationEasing : 0;
  engine::tween::TweenScale(transform, targetScale, duration).SetEase(EaseOf(easing)).Play();
}

}  // namespace tarnwell::core::ecs::vulkrag
