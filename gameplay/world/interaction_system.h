#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/world/interaction_components.h"

namespace engine::scene {
class World;
}
namespace tarnwell::core::configs {
struct GameConfig;
}
namespace tarnwell::player {
class PlayerService;
}

namespace tarnwell::core::ecs::interactions {

// Decides every frame which interaction points are usable, gives each usable point one indicator
// (once, for the point's life), and shows a level-restricted panel at a level-locked point while
// the player stands within ActRadius of it. A panel whose point's lock lifts is destroyed.
class InteractionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, points_, blocked_, cooling_, visibilityRequests_, needIndicator_,
            toHide_, lifted_, objects_, config_, playerService_, scene_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  struct Counts {
    long long Indicators = 0;   // spawned
    long long PanelsShown = 0;  // spawn requests
    long long PanelsRemoved = 0;
  };
  const Counts& GetCounts() const { return counts_; }

 private:
  void ServeVisibilityRequests();
  void CountDownCooldowns();
  void JudgeUsability(int level);
  void SpawnIndicators();
  void HideIndicators();
  void InteractionRestrictions(int level);
  void UpdatePanel(int point, BlockedByPlayerLevelComp& blocked, float distance, float radius);
  // Destroys the shown panel of the point, if its entity still lives.
  void RemovePanel(BlockedByPlayerLevelComp& blocked);
  // A new entity bound to a spawn of `prefab` at `position`.
  int SpawnPrefab(engine::scene::Ref<engine::scene::GameObject> prefab, const glm::vec3& position);
  engine::scene::Ref<engine::scene::GameObject> Template(const std::string& path, const char* field,
                                                         bool& reported);
  int PlayerLevel() const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>> players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<InteractionObjectComp>> points_;
  engine::ecs::EcsFilter<engine::ecs::Inc<InteractionObjectComp, BlockedByPlayerLevelComp>,
                         engine::ecs::Exc<CanInteractObjectComp>>
      blocked_;
  engine::ecs::EcsFilter<engine::ecs::Inc<InteractionObjectComp, InteractionCooldownComp>> cooling_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<InteractionPointChangeVisibilityComp, InteractionIndicatorLinkComp>>
      visibilityRequests_;
  engine::ecs::EcsFilter<engine::ecs::Inc<InteractionObjectComp, CanInteractObjectComp>,
                         engine::ecs::Exc<InteractionIndicatorLinkComp>>
      needIndicator_;
  engine::ecs::EcsFilter<engine::ecs::Inc<InteractionObjectComp, InteractionIndicatorLinkComp,
                                          VisibleInteractionIndicatorComp>,
                         engine::ecs::Exc<CanInteractObjectComp>>
      toHide_;
  // Points usable again whose lock record is left from before.
  engine::ecs::EcsFilter<
      engine::ecs::Inc<InteractionObjectComp, BlockedByPlayerLevelComp, CanInteractObjectComp>>
      lifted_;
  engine::ecs::EcsPool<common::GameObjectComp>* objects_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<tarnwell::player::PlayerService> playerService_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::ecs::Custom<engine::scene::Time> time_;
  bool indicatorReported_ = false;
  bool panelReported_ = false;
  Counts counts_;
};

}  // namespace tarnwell::core::ecs::interactions
