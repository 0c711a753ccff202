/*
 * Carries a hit from world space to loose pieces. Hit and HitFetch wrap the arguments for
 * RunDamageJob, which takes a ticket, waits for its turn, runs the fracture job over the
 * container's grid and lets MakePieces split the result through the current factory. RecoverAsync
 * draws from the same tickets, so the hits and reloads of one object do not overlap. _voxelsCount
 * caches the voxel count, with a negative value for not counted. Destruction cancels the lifetime
 * token, which is checked after a wait before members are used again.
 */
#include "voxels/engine/fracture/voxels_fracture_object.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/destruction/cell_math.h"
#include "voxels/engine/fracture/voxels_fracture_jobs_scheduler.h"
#include "voxels/engine/voxel_engine_config.h"
#include "voxels/engine/voxels_container.h"

namespace quillast::voxel_engine::destructions {

using engine::scene::Ref;

namespace {

std::shared_ptr<IFractureFactory>& CurrentFactory() {
  static std::shared_ptr<IFractureFactory> factory = std::make_shared<DefaultFractureFactory>();
  return factory;
}

}  // namespace

IFractureFactory& VoxelsFractureEngine::FractureFactory() {
  return *CurrentFactory();
}

void VoxelsFractureEngine::SetFractureFactory(std::shared_ptr<IFractureFactory> factory) {
  // A null factory brings back the default one, so FractureFactory() has an object to return.
  CurrentFactory() = factory ? std::move(factory) : std::make_shared<DefaultFractureFactory>();
}

// A ticket that ends before its turn, such as a cancelled wait, is set aside and skipped later.
// With 3 being served and 4 and 5 abandoned, Done(3) moves serving to 4, then 5, then 6; without
// the skipping the queue would stop at 4.
void VoxelsFractureObject::Turns::Done(uint64_t ticket) {
  if (ticket != serving) {
    abandoned.push_back(ticket);
    return;
  }
  ++serving;
  for (auto it = std::find(abandoned.begin(), abandoned.end(), serving); it != abandoned.end();
       it = std::find(abandoned.begin(), abandoned.end(), serving)) {
    abandoned.erase(it);
    ++serving;
  }
}

VoxelsFractureObject::VoxelsFractureObject() = default;

// A copy is a new, unstarted fracture object with the same editor settings.
VoxelsFractureObject::VoxelsFractureObject(const VoxelsFractureObject& other)
    : engine::scene::Behaviour(other),
      voxelsContainer(other.voxelsContainer),
      toughness(other.toughness),
      minFractureSize(other.minFractureSize),
      maxFractureSize(other.maxFractureSize),
      collapseHangingParts(other.collapseHangingParts) {}

VoxelsFractureObject::~VoxelsFractureObject() {
  if (_lifeTimeCts) _lifeTimeCts->Cancel();
}

void VoxelsFractureObject::Start() {
  _lifeTimeCts.emplace();
  _initialVoxelsCount = VoxelsCount();
  _isInitialized = true;
}

void VoxelsFractureObject::OnDestroy() {
  if (_lifeTimeCts) _lifeTimeCts->Cancel();
  _destroyed = true;
}

int32_t VoxelsFractureObject::VoxelsCount() {
  // A missing container gives 0 without filling the cache, so a later call looks again.
  if (_voxelsCount >= 0) return _voxelsCount;
  VoxelsContainer* container = voxelsContainer.Get();
  if (!container) return 0;
  // Counting reads the grid: a fracture job still writing it is finished first. Hits never get
  // here while their job runs; only a reader after MarkDirty can.
  if (_fractureJobsScheduler && _fractureJobsScheduler->IsRunning()) {
    try {
      _fractureJobsScheduler->LastJobHandle().Complete();
    } catch (...) {
      // The hit that owns the job reports its failure.
    }
  }
  _voxelsCount = container->VoxelsCount();
  return _voxelsCount;
}

// There is no caller to pass the result to, so the wrapper disposes the lists itself. The task is
// a parameter, not a capture, because a parameter is kept in the coroutine frame while the lambda
// is gone after this statement.
void VoxelsFractureObject::Hit(glm::vec3 pos, float radius, glm::vec3 force) {
  [](engine::tasks::Task<jobs::FractureData> hit) -> engine::tasks::Task<> {
    jobs::FractureData result = co_await hit;
    result.Dispose();
  }(HitFetch(pos, radius, force))
                                                         .Forget();
}

engine::tasks::Task<jobs::FractureData> VoxelsFractureObject::HitFetch(glm::vec3 pos, float radius,
                                                                       glm::vec3 force) {
  if (!_lifeTimeCts || _destroyed) {
    throw std::logic_error("VoxelsFractureObject " + GetGameObject().Path() +
                           ": hit before start or after destruction");
  }
  // Arguments are made first: temporaries inside an awaited call are kept out of the frame.
  const std::shared_ptr<const IForceDamageData> damage =
      std::make_shared<ForceDamageData>(pos, force, radius);
  const engine::tasks::CancellationToken token = _lifeTimeCts->Token();
  engine::tasks::Task<jobs::FractureData> hit = RunDamageJob(damage, Allocator::Persistent, token);
  co_return co_await hit;
}

engine::tasks::Task<jobs::FractureData> VoxelsFractureObject::RunDamageJob(
    std::shared_ptr<const IForceDamageData> damageData, Allocator allocator,
    engine::tasks::CancellationToken cancellationToken) {
  if (!_lifeTimeCts || _destroyed) {
    throw std::logic_error("VoxelsFractureObject " + GetGameObject().Path() +
                           ": hit before start or after destruction");
  }
  const engine::tasks::CancellationToken alive = _lifeTimeCts->Token();
  // Held by its own shared pointer, since the object may be destroyed while this coroutine waits.
  const std::shared_ptr<Turns> turns = _turns;
  const uint64_t ticket = turns->next++;
  // Lives to the end of the coroutine, so the turn spans the job and the making of pieces on each
  // way out, exceptions included.
  const Turns::Ticket release{turns, ticket};

  const auto stopped = [alive, cancellationToken] {
    return alive.IsCancellationRequested() || cancellationToken.IsCancellationRequested();
  };
  if (turns->serving != ticket) {
    const std::function<bool()> ourTurn = [turns, ticket, stopped] {
      return turns->serving == ticket || stopped();
    };
    co_await engine::tasks::WaitUntil(ourTurn);
  }
  // Comes before the members are read again: after the wait the object may be gone, and this test
  // uses captured copies alone.
  if (stopped()) co_return jobs::FractureData::Empty();

  VoxelsContainer& container = *voxelsContainer;
  const engine::scene::Transform& containerTransform = container.GetTransform();
  const int32_t radius =
      CellRadius(damageData->Radius(), toughness * containerTransform.LossyScale().x);
  int32_t minSize = minFractureSize;
  int32_t maxSize = maxFractureSize;
  const int32_t threshold = VoxelEngineConfig::IncreaseFractureSizeRadiusThreshold();
  if (threshold >= 1 && radius > threshold) {
    // With threshold 4 and radius 6, f is 1.5, so limits of 3 and 10 become 5 and 15. The fields
    // themselves keep their values.
    const float f = static_cast<float>(radius) / static_cast<float>(threshold);
    minSize = ToCellInt(std::ceil(f * static_cast<float>(minFractureSize)));
    maxSize = ToCellInt(std::ceil(f * static_cast<float>(maxFractureSize)));
  }
  const glm::ivec3 cell =
      ToCell(containerTransform.InverseTransformPoint(damageData->WorldPoint()));
  if (!_fractureJobsScheduler) {
    _fractureJobsScheduler = std::make_shared<jobs::VoxelsFractureJobsScheduler>();
  }
  // A local copy keeps the scheduler alive while Run is suspended, whatever happens to this
  // object.
  const std::shared_ptr<jobs::VoxelsFractureJobsScheduler> scheduler = _fractureJobsScheduler;
  jobs::FractureData result =
      co_await scheduler->Run(container.Data, radius, minSize, maxSize, collapseHangingParts, cell,
                              allocator, cancellationToken);
  // Gone meanwhile: the result still belongs to the caller, but no pieces are made.
  if (result.IsEmpty() || alive.IsCancellationRequested()) co_return result;
  MakePieces(result, damageData);
  co_return result;
}

void VoxelsFractureObject::MakePieces(const jobs::FractureData& result,
                                      const std::shared_ptr<const IForceDamageData>& damageData) {
  // Noted before VoxelsCount() below can fill the cache from a grid that has already lost its
  // voxels.
  const bool wasCounted = _voxelsCount >= 0;
  const int32_t countBefore = _voxelsCount;
  const int32_t clusters = result.ClustersLengths.Length();
  const int32_t cap = VoxelEngineConfig::MaxFracturesPerObject();
  int32_t small = 0;
  int32_t drops = 0;
  if (cap >= 1 && clusters > cap) {
    // With a cap of 10, 14 clusters and a count of 42, the share is 3 and drops is 4: up to four
    // clusters of at most 3 voxels, or of minFractureSize if that is less, get no piece. If fewer
    // are that small, more than 10 pieces are made.
    const float share = static_cast<float>(VoxelsCount()) / static_cast<float>(clusters);
    small = std::min(minFractureSize, ToCellInt(std::ceil(share)));
    drops = clusters - cap;
  }

  const engine::scene::Transform& self = GetTransform();
  int32_t offset = 0;
  int64_t removed = 0;
  for (int32_t c = 0; c < clusters; ++c) {
    const int32_t length = result.ClustersLengths[c];
    removed += length;
    if (drops >= 1 && length <= small) {
      --drops;  // its voxels are already gone from the grid
      // The offset has to advance here as well, or the next cluster would read the skipped voxels.
      offset += length;
      continue;
    }
    glm::ivec3 lo{std::numeric_limits<int32_t>::max()};
    glm::ivec3 hi{0};
    for (int32_t i = offset; i < offset + length; ++i) {
      lo = glm::min(lo, result.Voxels[i].Position);
      hi = glm::max(hi, result.Voxels[i].Position);
    }
    // Both corners are inclusive, hence the 1: lo (2, 0, 3) and hi (4, 1, 3) give a 3 x 2 x 1
    // grid.
    const glm::ivec3 size = hi - lo + glm::ivec3(1);
    NativeArray3d<int32_t> grid(size.x, size.y, size.z);
    for (int32_t i = offset; i < offset + length; ++i) {
      const glm::ivec3 p = result.Voxels[i].Position - lo;
      grid(p.x, p.y, p.z) = result.Voxels[i].Color;
    }
    const glm::vec3 piecePosition = self.TransformPoint(glm::vec3(lo));
    VoxelsFractureEngine::FractureFactory().Create(*this, grid, length, piecePosition, damageData);
    offset += length;
  }
  // Before the hit the cache either held the count, which then loses what was removed, or was
  // not counted yet, in which case a count now already leaves the removed voxels out.
  _voxelsCount =
      wasCounted ? countBefore - static_cast<int32_t>(removed) : voxelsContainer->VoxelsCount();
  voxelsContainer->RebuildMesh(false).Forget();
}

void VoxelsFractureObject::Recover() {
  RecoverAsync().Forget();
}

engine::tasks::Task<> VoxelsFractureObject::RecoverAsync() {
  _voxelsCount = -1;
  const std::shared_ptr<Turns> turns = _turns;
  const uint64_t ticket = turns->next++;
  const Turns::Ticket release{turns, ticket};
  // Until start there is no lifetime; a recovery then simply waits for nothing.
  const engine::tasks::CancellationToken alive =
      _lifeTimeCts ? _lifeTimeCts->Token() : engine::tasks::CancellationToken();
  if (turns->serving != ticket) {
    const std::function<bool()> ourTurn = [turns, ticket, alive] {
      return turns->serving == ticket || alive.IsCancellationRequested();
    };
    co_await engine::tasks::WaitUntil(ourTurn);
  }
  // _destroyed also covers an object destroyed before Start, whose default token nobody cancels.
  if (alive.IsCancellationRequested() || _destroyed) co_return;
  // Cleared again, since a hit served during the wait may have filled the cache.
  _voxelsCount = -1;
  Ref<VoxelsContainer> container = voxelsContainer;
  // Awaited with the ticket still held, so later hits wait until the reload has ended.
  co_await container->Reload();
}

}  // namespace quillast::voxel_engine::destructions
