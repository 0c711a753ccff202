#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/allocator.h"
#include "voxels/engine/destruction/i_destructible_voxels.h"
#include "voxels/engine/destructions/damage_data.h"
#include "voxels/engine/fracture/fracture_data.h"
#include "voxels/engine/native_array3d.h"
#include "voxels/engine/voxels_container.h"

namespace quillast::voxel_engine {
class VoxelsContainer;
class IVoxelsFractureObject;
}  // namespace quillast::voxel_engine

namespace quillast::voxel_engine::destructions {

namespace jobs {
class VoxelsFractureJobsScheduler;
}

class VoxelsFractureObject;

// Makes debris pieces out of fracture clusters. Replaceable: the game installs its own pooled
// factory.
class IFractureFactory {
 public:
  virtual ~IFractureFactory() = default;
  // `data` is the cluster's grid, tightly sized; ownership passes to the factory and on to the
  // piece. `worldPos` is where the grid's cell (0, 0, 0) goes.
  virtual IVoxelsFractureObject* Create(VoxelsFractureObject& fractureObject,
                                        NativeArray3d<int32_t> data, int32_t voxelsCount,
                                        glm::vec3 worldPos,
                                        std::shared_ptr<const IForceDamageData> damageData) = 0;
};

// The engine's factory: a plain dynamic voxel object per cluster, pushed once its mesh is ready.
class DefaultFractureFactory : public IFractureFactory {
 public:
  IVoxelsFractureObject* Create(VoxelsFractureObject& fractureObject, NativeArray3d<int32_t> data,
                                int32_t voxelsCount, glm::vec3 worldPos,
                                std::shared_ptr<const IForceDamageData> damageData) override;
};

// The factory every fracture uses when it makes its pieces.
class VoxelsFractureEngine {
 public:
  static IFractureFactory& FractureFactory();
  // Installs a factory; none puts the engine's default back.
  static void SetFractureFactory(std::shared_ptr<IFractureFactory> factory);
};

// A voxel model that breaks into flying debris where it is hit. Hits of one object are served
// one at a time, in the order they came: a hit waits (frame by frame, never blocking) until the
// one before it has made its pieces, so that no two jobs and no main-thread reader ever share the
// grid. The container's start must run before this one's.
class VoxelsFractureObject : public engine::scene::Behaviour, public IDestructibleVoxels {
 public:
  // Set in the editor.
  engine::scene::Ref<VoxelsContainer> voxelsContainer;
  float toughness = 1.0f;
  int32_t minFractureSize = 3;
  int32_t maxFractureSize = 10;
  bool collapseHangingParts = true;

  VoxelsFractureObject();
  VoxelsFractureObject(const VoxelsFractureObject& other);
  ~VoxelsFractureObject() override;

  VoxelsContainer* GetVoxelsContainer() const { return voxelsContainer.Get(); }
  int32_t InitialVoxelsCount() const override { return _initialVoxelsCount; }
  void SetInitialVoxelsCount(int32_t value) { _initialVoxelsCount = value; }
  bool IsInitialized() const override { return _isInitialized; }
  void SetIsInitialized(bool value) { _isInitialized = value; }
  // The cached count of solid cells, counted again when not counted yet.
  int32_t VoxelsCount() override;
  void SetVoxelsCount(int32_t value) { _voxelsCount = value; }

  // Starts a hit and lets it run on; its result is disposed when it arrives.
  void Hit(glm::vec3 pos, float radius, glm::vec3 force);
  // A hit whose result the caller owns and disposes.
  engine::tasks::Task<jobs::FractureData> HitFetch(glm::vec3 pos, float radius, glm::vec3 force);
  engine::tasks::Task<jobs::FractureData> RunDamageJob(
      std::shared_ptr<const IForceDamageData> damageData, Allocator allocator,
      engine::tasks::CancellationToken cancellationToken);

  // Reloads the model from the container's asset, after any hit still being served.
  void Recover() override;
  void MarkDirty() { _voxelsCount = -1; }
  // True while a hit or a recovery is being served or waits for its turn.
  bool IsBusy() const { return _turns->serving != _turns->next; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The order in which hits and recoveries of this object are served.
  struct Turns {
    uint64_t next = 0;
    uint64_t serving = 0;
    std::vector<uint64_t> abandoned;  // tickets given up before their turn
    void Done(uint64_t ticket);

    // A place in the queue, given up (served or abandoned) when it goes out of scope.
    struct Ticket {
      Ticket(std::shared_ptr<Turns> queue, uint64_t place) : turns(std::move(queue)), number(place) {}
      Ticket(const Ticket&) = delete;
      Ticket& operator=(const Ticket&) = delete;
      ~Ticket() { turns->Done(number); }

      std::shared_ptr<Turns> turns;
      uint64_t number;
    };
  };

  engine::tasks::Task<> RecoverAsync();
  void MakePieces(const jobs::FractureData& result,
                  const std::shared_ptr<const IForceDamageData>& damageData);

  int32_t _voxelsCount = -1;
  std::shared_ptr<jobs::VoxelsFractureJobsScheduler> _fractureJobsScheduler;
  std::optional<engine::tasks::CancellationSource> _lifeTimeCts;
  bool _destroyed = false;
  int32_t _initialVoxelsCount = 0;
  bool _isInitialized = false;
  std::shared_ptr<Turns> _turns = std::make_shared<Turns>();
};

}  // namespace quillast::voxel_engine::destructions
