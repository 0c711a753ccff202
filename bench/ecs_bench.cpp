// Costs of the entity framework: entity and component churn, and filter walks set beside plain
// loops over dense arrays holding the same records.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ecs/ecs_world.h"

namespace {

using engine::ecs::EcsPool;
using engine::ecs::EcsWorld;
using engine::ecs::Exc;
using engine::ecs::Inc;

// Written by the iteration benchmarks: three floats a record, so a pass over positions alone
// touches little memory per entity and the cost of reaching the record shows.
struct PositionComp {
  float X = 0, Y = 0, Z = 0;
};
struct VelocityComp {
  // The ones are deliberate values: adding a velocity moves each coordinate by 1, so a pass never
  // degenerates into adding zero.
  float X = 1, Y = 1, Z = 1;
};
struct ScaleComp {
  // With all three components in use a coordinate moves by 1 * 0.5 = 0.5 per pass.
  float Value = 0.5f;
};
// The two empty types act as tags: only their presence on an entity matters. SleepComp is what the
// exclusion cases filter out, and MarkComp is what the churn cases add and remove.
struct SleepComp {};
struct MarkComp {};

// One million, used both as the world's configured entity count and as the length of each churn
// pass.
constexpr int kChurn = 1'000'000;

// Sets only the Entities field, to the number of entities the caller is about to create; the other
// Config fields keep their defaults.
EcsWorld::Config BigWorld(int entities) {
  return EcsWorld::Config{.Entities = entities};
}

// All ids are kept in a vector between the two loops, so a million entities are alive at once
// before the first is deleted. The world outlives the iterations, so every pass after the first
// creates entities in a world that has already deleted a million.
void BM_CreateDeleteEntities(benchmark::State& state) {
  EcsWorld world(BigWorld(kChurn));
  std::vector<int> entities(kChurn);
  for (auto _ : state) {
    for (int i = 0; i < kChurn; ++i) entities[i] = world.NewEntity();
    for (int i = 0; i < kChurn; ++i) world.DelEntity(entities[i]);
    benchmark::DoNotOptimize(entities.data());
  }
  // Two operations per entity, one creation and one deletion: 2,000,000 items for each iteration.
  state.SetItemsProcessed(state.iterations() * kChurn * 2);
}
BENCHMARK(BM_CreateDeleteEntities)->Unit(benchmark::kMillisecond);

// Entities and their positions are set up outside the timed loop. The position stays on
// throughout, so removing the mark still leaves the entity with a component and only the mark's
// pool is churned.
void BM_AddRemoveComponent(benchmark::State& state) {
  EcsWorld world(BigWorld(kChurn));
  // The pool references are taken once here, which keeps the lookup by type out of the timed loop.
  auto& positions = world.GetPool<PositionComp>();
  auto& marks = world.GetPool<MarkComp>();
  std::vector<int> entities(kChurn);
  for (int i = 0; i < kChurn; ++i) {
    entities[i] = world.NewEntity();
    positions.Add(entities[i]);
  }
  for (auto _ : state) {
    // Every mark is added before the first is removed. The second loop removes them all again, so
    // the next iteration's Add finds no entity that still has one.
    for (int e : entities) marks.Add(e);
    for (int e : entities) marks.Del(e);
  }
  state.SetItemsProcessed(state.iterations() * kChurn * 2);
}
BENCHMARK(BM_AddRemoveComponent)->Unit(benchmark::kMillisecond);

// The same, with a filter that includes the churned type and one that excludes it.
void BM_AddRemoveComponentWithFilters(benchmark::State& state) {
  EcsWorld world(BigWorld(kChurn));
  auto& positions = world.GetPool<PositionComp>();
  auto& marks = world.GetPool<MarkComp>();
  // Both filters exist before any entity does. Adding a mark then makes an entity match this
  // filter and stop matching the next one, and removing it does the reverse, so each operation
  // affects the membership of both.
  auto marked = world.Filter<Inc<PositionComp, MarkComp>>();
  auto unmarked = world.Filter<Inc<PositionComp>, Exc<MarkComp>>();
  std::vector<int> entities(kChurn);
  for (int i = 0; i < kChurn; ++i) {
    entities[i] = world.NewEntity();
    positions.Add(entities[i]);
  }
  for (auto _ : state) {
    for (int e : entities) marks.Add(e);
    for (int e : entities) marks.Del(e);
  }
  // Read once after the timed loop to keep the filters in use. With all marks removed by then, the
  // first has no matches and the second has all 1,000,000 entities.
  benchmark::DoNotOptimize(marked.GetEntitiesCount() + unmarked.GetEntitiesCount());
  state.SetItemsProcessed(state.iterations() * kChurn * 2);
}
BENCHMARK(BM_AddRemoveComponentWithFilters)->Unit(benchmark::kMillisecond);

// Every entity has position, velocity and scale; with `exclude`, every tenth also sleeps.
struct IterationWorld {
  // The count sizes the world as well as the loop, and the components of an entity are added
  // together, so the pools receive their records in the same entity order.
  explicit IterationWorld(int count, bool exclude) : world(BigWorld(count)) {
    auto& positions = world.GetPool<PositionComp>();
    auto& velocities = world.GetPool<VelocityComp>();
    auto& scales = world.GetPool<ScaleComp>();
    auto& sleeps = world.GetPool<SleepComp>();
    for (int i = 0; i < count; ++i) {
      const int e = world.NewEntity();
      positions.Add(e);
      velocities.Add(e);
      scales.Add(e);
      // Puts the tag on entities 0, 10, 20 and so on: with a count of 10,000 that is 1,000
      // sleepers, which leaves 9,000 for a filter that excludes them.
      if (exclude && i % 10 == 0) sleeps.Add(e);
    }
  }
  EcsWorld world;
};

// Components picks how many record types the loop body reads and Exclude whether sleepers are left
// out. Both are template arguments, so the choice is settled at compile time and no branch on them
// runs per entity.
template <int Components, bool Exclude>
void BM_IterateFilter(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  IterationWorld setup(count, Exclude);
  EcsWorld& world = setup.world;
  auto& positions = world.GetPool<PositionComp>();
  auto& velocities = world.GetPool<VelocityComp>();
  auto& scales = world.GetPool<ScaleComp>();
  using ExcT = std::conditional_t<Exclude, Exc<SleepComp>, Exc<>>;
  std::int64_t visited = 0;
  for (auto _ : state) {
    if constexpr (Components == 1) {
      // The filter is asked for inside the timed loop, so each iteration pays for obtaining it as
      // well as for the walk, as code that fetches its filter every frame would.
      auto filter = world.Filter<Inc<PositionComp>, ExcT>();
      for (int e : filter) positions.Get(e).X += 1.0f;
      // The item count comes from the filter itself, so the reported rate follows the entities
      // matched, not the entities created.
      visited += filter.GetEntitiesCount();
    } else if constexpr (Components == 2) {
      auto filter = world.Filter<Inc<PositionComp, VelocityComp>, ExcT>();
      for (int e : filter) {
        PositionComp& p = positions.Get(e);
        const VelocityComp& v = velocities.Get(e);
        p.X += v.X;
        p.Y += v.Y;
        p.Z += v.Z;
      }
      visited += filter.GetEntitiesCount();
    } else {
      auto filter = world.Filter<Inc<PositionComp, VelocityComp, ScaleComp>, ExcT>();
      for (int e : filter) {
        PositionComp& p = positions.Get(e);
        const VelocityComp& v = velocities.Get(e);
        const float s = scales.Get(e).Value;
        p.X += v.X * s;
        p.Y += v.Y * s;
        p.Z += v.Z * s;
      }
      visited += filter.GetEntitiesCount();
    }
    // Makes the compiler treat the written positions as observed, so it cannot drop the stores or
    // merge the passes of several iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(visited);
}

// Plain loops over contiguous arrays of the same records, as many as the filter visits.
template <int Components, bool Exclude>
void BM_PlainLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // Subtracts the sleepers, rounding up because entity 0 is one of them. For 10,000 that is 10,009
  // / 10 = 1,000, leaving 9,000; for 25 it is 34 / 10 = 3 (entities 0, 10 and 20), leaving 22.
  const int visited = Exclude ? count - (count + 9) / 10 : count;
  std::vector<PositionComp> positions(visited);
  std::vector<VelocityComp> velocities(visited);
  std::vector<ScaleComp> scales(visited);
  for (auto _ : state) {
    for (int i = 0; i < visited; ++i) {
      // Resolved at compile time, so its place inside the loop adds no test per record.
      if constexpr (Components == 1) {
        positions[i].X += 1.0f;
      } else if constexpr (Components == 2) {
        positions[i].X += velocities[i].X;
        positions[i].Y += velocities[i].Y;
        positions[i].Z += velocities[i].Z;
      } else {
        const float s = scales[i].Value;
        positions[i].X += velocities[i].X * s;
        positions[i].Y += velocities[i].Y * s;
        positions[i].Z += velocities[i].Z * s;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * visited);
}

// The framework's own layout walked by hand: the filter's dense entity list and, per type, a
// table from entity to its record, records stored in order. The gap to BM_IterateFilter is what
// the framework adds (its checks and its iterator).
template <int Components, bool Exclude>
void BM_HandSparseSet(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<int> members;
  std::vector<PositionComp> positions(count);
  std::vector<VelocityComp> velocities(count);
  std::vector<ScaleComp> scales(count);
  // These tables point into the three vectors above. Those are sized once and never grow, which
  // keeps the addresses valid; a push_back on one of them could move its records and leave the
  // table dangling.
  std::vector<PositionComp*> positionOf(count);
  std::vector<VelocityComp*> velocityOf(count);
  std::vector<ScaleComp*> scaleOf(count);
  for (int e = 0; e < count; ++e) {
    positionOf[e] = &positions[e];
    velocityOf[e] = &velocities[e];
    scaleOf[e] = &scales[e];
    // Sleepers keep their records and only stay off the member list. With Exclude the walk
    // therefore skips one record in ten, while BM_PlainLoop packs the visited ones without gaps.
    if (!(Exclude && e % 10 == 0)) members.push_back(e);
  }
  for (auto _ : state) {
    for (int e : members) {
      PositionComp& p = *positionOf[e];
      if constexpr (Components == 1) {
        p.X += 1.0f;
      } else if constexpr (Components == 2) {
        const VelocityComp& v = *velocityOf[e];
        p.X += v.X;
        p.Y += v.Y;
        p.Z += v.Z;
      } else {
        const VelocityComp& v = *velocityOf[e];
        const float s = scaleOf[e]->Value;
        p.X += v.X * s;
        p.Y += v.Y * s;
        p.Z += v.Z * s;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(members.size()));
}

// Registers 1, 2 and 3 components, with and without the exclusion, at three sizes. The last
// registration has no semicolon of its own, so the one written after each use ends it.
#define ECS_ITERATION_BENCH(NAME)                                                \
  BENCHMARK_TEMPLATE(NAME, 1, false)->Arg(10'000)->Arg(100'000)->Arg(1'000'000); \
  BENCHMARK_TEMPLATE(NAME, 1, true)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);  \
  BENCHMARK_TEMPLATE(NAME, 2, false)->Arg(10'000)->Arg(100'000)->Arg(1'000'000); \
  BENCHMARK_TEMPLATE(NAME, 2, true)->Arg(10'000)->Arg(100'000)->Arg(1'000'000);  \
  BENCHMARK_TEMPLATE(NAME, 3, false)->Arg(10'000)->Arg(100'000)->Arg(1'000'000); \
  BENCHMARK_TEMPLATE(NAME, 3, true)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)

// All three benchmarks get the same eighteen cases, so a row of one can be set against the row
// with the same arguments in the others.
ECS_ITERATION_BENCH(BM_IterateFilter);
ECS_ITERATION_BENCH(BM_HandSparseSet);
ECS_ITERATION_BENCH(BM_PlainLoop);

}  // namespace

BENCHMARK_MAIN();
