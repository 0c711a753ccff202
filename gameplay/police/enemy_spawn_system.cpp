/*
 * Keeps waves of enemies coming, chosen by the player's score. A score change starts a wait; when
 * it ends, the stage for the score at that moment is chosen, its spawner entities replace the old
 * ones, and each spawner requests an enemy when its delay has passed and it is below its limit.
 * Init must come before Run, because it fills and checks the configuration that the spawner
 * records later point into. A second, separate system ends the counting of enemies whose timer has
 * run out.
 */
#include "gameplay/police/enemy_spawn_system.h"

#include <stdexcept>

#include "core/common/camera_projection_data.h"
#include "core/common/frame_time.h"
#include "core/event_bus/score_events.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "gameplay/police/enemy_spawn_points.h"

namespace tarnwell::core::ecs::enemies {

namespace {

std::string StageField(std::size_t stage) {
  return "EnemiesConfig.SpawData[" + std::to_string(stage) + "]";
}

// Takes the templates that cannot be used out of one spawner; true when some are left.
bool CheckSpawner(configs::EnemySpawnerConfig& spawner, const std::string& field,
                  const std::function<std::string(const std::string&)>& resolves,
                  std::vector<std::string>& faults) {
  if (spawner.PrefabsData.empty()) {
    faults.push_back(field + ".PrefabsData is empty");
    return false;
  }
  std::vector<configs::PrefabSpawnData> usable;
  // Faults carry the index from the list as configured, which is replaced only after the loop: if
  // entry 1 of three is bad, the fault says [1] and the kept list has two entries.
  for (std::size_t k = 0; k < spawner.PrefabsData.size(); ++k) {
    const std::string& path = spawner.PrefabsData[k].Prefab;
    const std::string why = resolves(path);
    if (why.empty()) {
      usable.push_back(spawner.PrefabsData[k]);
    } else {
      faults.push_back(field + ".PrefabsData[" + std::to_string(k) + "].Prefab '" + path +
                       "' does not resolve: " + why);
    }
  }
  spawner.PrefabsData = std::move(usable);
  return !spawner.PrefabsData.empty();
}

}  // namespace

std::vector<std::string> EnemiesSpawnSystem::CheckConfig(
    configs::EnemiesConfig& config,
    const std::function<std::string(const std::string&)>& resolves) {
  std::vector<std::string> faults;
  if (config.SpawData.empty()) faults.push_back("EnemiesConfig.SpawData is empty");
  for (std::size_t s = 0; s < config.SpawData.size(); ++s) {
    auto& spawners = config.SpawData[s].SpawnersConfig;
    std::vector<configs::EnemySpawnerConfig> kept;
    for (std::size_t k = 0; k < spawners.size(); ++k) {
      const std::string field = StageField(s) + ".SpawnersConfig[" + std::to_string(k) + "]";
      if (CheckSpawner(spawners[k], field, resolves, faults)) kept.push_back(spawners[k]);
    }
    // The stage itself stays even when no spawner is kept, so the stage indices do not shift. Once
    // in force, such a stage removes the previous spawners and adds none.
    spawners = std::move(kept);
  }
  return faults;
}

void EnemiesSpawnSystem::Init(engine::ecs::EcsSystems&) {
  const int entity = world_->NewEntity();
  world_->GetPool<EnemiesSpawnSystemComp>().Add(entity);
  // A zero delay lets the first Run choose a stage without waiting for a score change.
  world_->GetPool<UpdateEnemiesSpawnSystemComp>().Add(entity).Delay = 0.0f;
  if (config_) enemiesConfig_ = config_->EnemiesConfig;
  engine::scene::World* scene = scene_.Value;
  const auto resolves = [scene](const std::string& path) -> std::string {
    // Without a scene every template is refused, which leaves no spawner at all.
    if (!scene) return "no resources to load it from";
    try {
      scene->GetResources().LoadOrThrow(typeid(engine::scene::GameObject), path);
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  };
  for (const std::string& fault : CheckConfig(enemiesConfig_, resolves)) {
    engine::scene::LogError("EnemiesSpawnSystem: " + fault);
  }
}

void EnemiesSpawnSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "EnemiesSpawnSystem");
  auto& spawnerIds = world_->GetPool<EnemySpawnerIdComp>();
  // The dead lose their spawner id before anything is counted, which frees their places in this
  // same Run.
  for (int entity : deadSpawned_.Entities()) spawnerIds.Del(entity);

  if (bus_ && bus_->HasEventSingleton<vulkrag::ScoreChangedEvent>()) {
    auto& updates = world_->GetPool<UpdateEnemiesSpawnSystemComp>();
    // Only an entity that is not already waiting gets a delay, so further score changes do not
    // prolong a running wait.
    for (int entity : idle_.Entities()) updates.Add(entity).Delay = UpdateDelay;
  }

  float score = 0.0f;
  glm::vec3 position(0.0f);
  for (int entity : players_) {
    score = players_.Pool<vulkrag::SizeDataComp>().Get(entity).ScoreOnStage;
    if (const auto& t = players_.Pool<common::GameObjectComp>().Get(entity).Transform) {
      position = t->Position();
    }
    break;
  }
  ChooseStage(score, dt);
  ReplaceSpawners();
  RunSpawners(position, dt);
}

void EnemiesSpawnSystem::ChooseStage(float score, float dt) {
  auto& updates = waiting_.Pool<UpdateEnemiesSpawnSystemComp>();
  for (int entity : waiting_.Entities()) {
    UpdateEnemiesSpawnSystemComp& update = updates.Get(entity);
    // The choice falls one Run after the delay is used up: 1.0 s at 0.25 s per Run reaches zero in
    // the fourth Run, and the fifth chooses.
    if (update.Delay > 0.0f) {
      update.Delay -= dt;
      continue;
    }
    // The qualifier is needed because the member function of the same name hides the free one. A
    // result of -1 requests no change, so the current spawners stay.
    const int stage = enemies::ChooseStage(enemiesConfig_.SpawData, score);
    if (stage >= 0) {
      world_->GetPool<UpdateEnemiesSpawnConfigComp>().GetOrAdd(entity).Config =
          &enemiesConfig_.SpawData[static_cast<std::size_t>(stage)];
    }
    updates.Del(entity);
  }
}

void EnemiesSpawnSystem::ReplaceSpawners() {
  auto& stages = newStage_.Pool<UpdateEnemiesSpawnConfigComp>();
  auto& spawners = world_->GetPool<EnemiesSpaner>();
  for (int entity : newStage_.Entities()) {
    for (int old : spawners_.Entities()) spawners.Del(old);
    const configs::EnemiesSpawnData* stage = stages.Get(entity).Config;
    if (stage) {
      for (const configs::EnemySpawnerConfig& spawner : stage->SpawnersConfig) {
        // The record points into enemiesConfig_, so that configuration must not change while
        // spawners exist. Delay 0 makes the spawner due in the RunSpawners call that follows,
        // provided dt is above zero.
        spawners.Add(world_->NewEntity()) = {&spawner, 0.0f, stage->SpawnMargin};
      }
    }
    stages.Del(entity);
  }
}

void EnemiesSpawnSystem::RunSpawners(const glm::vec3& playerPosition, float dt) {
  auto& records = spawners_.Pool<EnemiesSpaner>();
  auto& ids = counted_.Pool<EnemySpawnerIdComp>();
  for (int spawner : spawners_.Entities()) {
    EnemiesSpaner& record = records.Get(spawner);
    record.Delay -= dt;
    if (record.Delay >= 0.0f) continue;
    if (!record.Config) continue;
    // Restarted before the limit and the point search are tried, so a full spawner or a failed
    // search waits a whole delay again. Overshoot is dropped: with a delay of 2 s, a record at
    // -0.1 goes back to 2, not 1.9.
    record.Delay = record.Config->Delay;
    int count = 0;
    for (int enemy : counted_) {
      if (ids.Get(enemy).Id == spawner) ++count;
    }
    if (count >= record.Config->MaxEnemiesCount) continue;
    Spawn(spawner, record, playerPosition);
  }
}

void EnemiesSpawnSystem::Spawn(int spawner, const EnemiesSpaner& record,
                               const glm::vec3& playerPosition) {
  const std::array<glm::vec3, 4> corners =
      GetWorldSpaceSpawnCorners(camera_.Value, record.SpawnMargin);
  // Shared static state, written before the search, so it holds these corners even when no point
  // is found.
  common::CameraProjectionData::SpawnCorners = corners;
  const SpawnPointSearch search{enemiesConfig_.MaxIterations,
                                enemiesConfig_.NavmeshMaxSearchDistance};
  engine::scene::Random& random = GetRandom();
  glm::vec3 point(0.0f);
  if (!TryFindSpawnPointAroundPosition(playerPosition, corners, search, random, point)) return;
  const auto& prefabs = record.Config->PrefabsData;
  if (prefabs.empty()) return;
  const int pick = random.Range(0, static_cast<int>(prefabs.size()));
  const int enemy = world_->NewEntity();
  // The id sits on the same entity that the request reuses, so the enemy takes up a place under
  // its spawner's limit as soon as it is requested.
  world_->GetPool<EnemySpawnerIdComp>().Add(enemy).Id = spawner;
  common::SpawnPrefabComp& request = world_->GetPool<common::SpawnPrefabComp>().Add(enemy);
  if (scene_) {
    request.Prefab = scene_->GetResources().Load<engine::scene::GameObject>(
        prefabs[static_cast<std::size_t>(pick)].Prefab);
  }
  request.Position = point;
  request.Entity = enemy;
  request.ReuseEntity = true;
  request.UsePooling = false;
  ++spawned_;
}

engine::scene::Random& EnemiesSpawnSystem::GetRandom() {
  return scene_ ? scene_->GetRandom() : random_;
}

void DontCountEnemiesTimerSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "DontCountEnemiesTimerSystem");
  auto& timers = timers_.Pool<DontCountEnemyTimerComp>();
  auto& done = world_->GetPool<DontCountEnemyComp>();
  for (int entity : timers_.Entities()) {
    DontCountEnemyTimerComp& timer = timers.Get(entity);
    timer.Time -= dt;
    // The timer component stays, but timers_ excludes entities with DontCountEnemyComp, so a
    // finished one is not visited again and Add meets no existing component.
    if (timer.Time <= 0.0f) done.Add(entity);
  }
}

}  // namespace tarnwell::core::ecs::enemies
