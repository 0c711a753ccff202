// UV island detection is quadratic tool code; the strip is the deepest visit, and must run on a
// thread with a 256 KB stack.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <cstdint>
#include <vector>

#include "core/utils/uv/uv_utils.h"

namespace {

// Three consecutive indices make a triangle, each pointing into uvs.
struct Mesh {
  std::vector<std::uint32_t> indices;
  std::vector<glm::vec2> uvs;
};

// A strip of triangles, each sharing an edge with the next.
Mesh Strip(std::uint32_t triangles) {
  Mesh mesh;
  // A strip of N triangles needs N + 2 points, laid in a zigzag two per column: point 5 is at (2,
  // 1).
  for (std::uint32_t i = 0; i < triangles + 2; ++i) {
    mesh.uvs.push_back({static_cast<float>(i / 2), static_cast<float>(i % 2)});
  }
  for (std::uint32_t t = 0; t < triangles; ++t)
    mesh.indices.insert(mesh.indices.end(), {t, t + 1, t + 2});
  return mesh;
}

// Separate quads of two triangles each.
Mesh Quads(std::uint32_t count) {
  Mesh mesh;
  for (std::uint32_t q = 0; q < count; ++q) {
    // Quads are one unit wide and start three apart, so neighbours share no UV point and stay
    // separate islands.
    const float x = 3.0f * static_cast<float>(q);
    // Must be read before the insert, while the size is still this quad's first index: 8 for q =
    // 2.
    const auto base = static_cast<std::uint32_t>(mesh.uvs.size());
    mesh.uvs.insert(mesh.uvs.end(), {{x, 0}, {x + 1, 0}, {x, 1}, {x + 1, 1}});
    mesh.indices.insert(mesh.indices.end(),
                        {base, base + 1, base + 2, base + 2, base + 1, base + 3});
  }
  return mesh;
}

struct Job {
  const Mesh* mesh;
  std::size_t islands = 0;
};

void* RunJob(void* arg) {
  auto* job = static_cast<Job*>(arg);
  job->islands = UVUtils::GetUVIslands(job->mesh->indices, job->mesh->uvs).size();
  return nullptr;
}

void BM_UVIslandsStrip(benchmark::State& state) {
  const Mesh mesh = Strip(static_cast<std::uint32_t>(state.range(0)));
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  for (auto _ : state) {
    // The job lives on this stack frame and the thread writes into it, so the join has to come
    // before islands is read or the iteration ends.
    Job job{&mesh};
    pthread_t thread;
    // Without a thread there is nothing to join, hence the break.
    if (pthread_create(&thread, &attr, RunJob, &job) != 0) {
      state.SkipWithError("thread not started");
      break;
    }
    pthread_join(thread, nullptr);
    benchmark::DoNotOptimize(job.islands);
    // Triangles linked edge to edge must come out as one island; a different count means the
    // timing is of a wrong result.
    if (job.islands != 1) state.SkipWithError("strip is not one island");
  }
  pthread_attr_destroy(&attr);
}
BENCHMARK(BM_UVIslandsStrip)->Name("UVIslandsStrip")->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UVIslandsSmall(benchmark::State& state) {
  const Mesh mesh = Quads(static_cast<std::uint32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(UVUtils::GetUVIslands(mesh.indices, mesh.uvs));
  }
}
BENCHMARK(BM_UVIslandsSmall)
    ->Name("UVIslandsSmallIslands")
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
