#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/object.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "voxels/destruction/custom_dynamic_voxels_object.h"
#include "voxels/destruction/fracture_components.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::destruction {

// The level's debris factory: every fracture's clusters become pooled, physical pieces that live
// `FractureLifetime` seconds under a timer and then go back to the pool. The pieces the pool made
// are destroyed with the level.
class FracturesSystem final : public engine::ecs::IEcsInitSystem,
                              public engine::ecs::IEcsRunSystem,
                              public engine::ecs::IEcsDestroySystem,
                              public quillast::voxel_engine::destructions::IFractureFactory {
 public:
  static constexpr int kPoolCapacity = 100;
  static constexpr int kPoolMaxSize = 200;

  FracturesSystem();
  ~FracturesSystem() override;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, pieces_, config_, time_, sceneWorld_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;
  void Destroy(engine::ecs::EcsSystems& systems) override;

  quillast::voxel_engine::IVoxelsFractureObject* Create(
      quillast::voxel_engine::destructions::VoxelsFractureObject& fractureObject,
      quillast::voxel_engine::NativeArray3d<int32_t> data, int32_t voxelsCount, glm::vec3 worldPos,
      std::shared_ptr<const quillast::voxel_engine::destructions::IForceDamageData> damageData)
      override;

  const engine::scene::ObjectPool<engine::scene::Ref<CustomDynamicVoxelsObject>>& Pool() const {
    return pool_;
  }

 private:
  using PieceRef = engine::scene::Ref<CustomDynamicVoxelsObject>;

  PieceRef CreatePooledItem();
  static void OnTakeFromPool(PieceRef& piece);
  static void OnReturnedToPool(PieceRef& piece);
  static void OnDestroyPoolObject(PieceRef& piece);
  // A live piece from the pool; idle pieces destroyed meanwhile are dropped.
  PieceRef Take();
  engine::tasks::Task<> SetUp(
      PieceRef piece, quillast::voxel_engine::NativeArray3d<int32_t> data, int32_t voxelsCount,
      std::shared_ptr<const quillast::voxel_engine::destructions::IForceDamageData> damage);

  engine::scene::ObjectPool<PieceRef> pool_;
  std::vector<PieceRef> made_;  // every piece the pool made, idle or in use
  int _layer = 0;
  float _voxelMass = 1;
  engine::physics::PhysicMaterial _physicalMaterial;
  float _minObjectMass = 1;
  float _maxObjectMass = 2;
  bool installed_ = false;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<FracturePartComp, FractureTimerComp>> pieces_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> sceneWorld_;
};

}  // namespace tarnwell::core::ecs::destruction
