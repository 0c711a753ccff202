#pragma once

#include <set>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/event_bus/event_bus.h"
#include "core/physics/physics_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/world.h"
#include "gameplay/camera/camera_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/score_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/movement/animation_components.h"
#include "voxels/destruction/fracture_components.h"

namespace engine::scene {
class Transform;
}

namespace tarnwell::core::ecs::vulkrag {

// Starts new bodies at level 0, adds awarded score, picks the level the score reached and
// applies a level to the body: scale, sound, level-up event, animator speed, mass, destruction
// radius and camera offset.
class ChangeSizeSystem final : public engine::ecs::IEcsInitSystem,
                               public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(newBodies_, scoring_, changing_, sizes_, changes_, levelChanged_, forcedLevels_,
            forcedSpeeds_, animatorSpeeds_, rigidbodies_, destructors_, cameraOffsets_, eventBus_,
            config_, sceneWorld_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

  // Tweens the transform's local scale to `targetScale` with the grow animation's timing.
  void ChangeScaleWithAnimation(engine::scene::Transform& transform,
                                const glm::vec3& targetScale) const;

 private:
  void StartNewBodies();
  void AddScores();
  void ApplyLevel(int entity);
  // The table entry a request applies: the clamped requested level, raised to the floor.
  const configs::SizeData& AppliedEntry(int entity, int level);
  void SetObjectSizeParameter(int entity, const configs::SizeData& data) const;

  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, InitSizeComp>,
                         engine::ecs::Exc<SizeDataComp>>
      newBodies_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, AddScoreComp, SizeDataComp>,
                         engine::ecs::Exc<ChangeSizeLevelComp>>
      scoring_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<common::GameObjectComp, ChangeSizeLevelComp, InitSizeComp, SizeDataComp>>
      changing_;
  engine::ecs::EcsPool<SizeDataComp>* sizes_ = nullptr;
  engine::ecs::EcsPool<ChangeSizeLevelComp>* changes_ = nullptr;
  engine::ecs::EcsPool<SizeLevelChangedEventComp>* levelChanged_ = nullptr;
  engine::ecs::EcsPool<ForcedSizeLevel>* forcedLevels_ = nullptr;
  engine::ecs::EcsPool<ForcedMinSpeed>* forcedSpeeds_ = nullptr;
  engine::ecs::EcsPool<animation_controller::ChangeAnimatorSpeedComp>* animatorSpeeds_ = nullptr;
  engine::ecs::EcsPool<physics::RigidbodyComp>* rigidbodies_ = nullptr;
  engine::ecs::EcsPool<destruction::FractureDestructorComp>* destructors_ = nullptr;
  engine::ecs::EcsPool<camera::ChangeCameraOffsetComp>* cameraOffsets_ = nullptr;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> sceneWorld_;
  const configs::PlayerConfig* player_ = nullptr;
  const configs::PlayerAnimationConfig* animation_ = nullptr;
  std::set<int> reportedFloors_;
  bool reportedEmpty_ = false;
};

}  // namespace tarnwell::core::ecs::vulkrag
