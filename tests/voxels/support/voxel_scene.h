/*
 * Gives voxel tests a world that they tick by hand, with the task scheduler attached to it, and
 * containers whose models are grids made in code. A grid is serialized into a text asset that the
 * scene keeps, and the container gets a reference to that asset. Waits for work on other threads
 * go through FramesUntil, which has a real-time limit, while Seconds counts ticked time only.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/world_tasks.h"
#include "tests/voxels/support/frames.h"
#include "voxels/engine/native_array3d.h"
#include "voxels/engine/native_array3d_serializer.h"
#include "voxels/engine/voxels_container.h"

namespace quillast::voxel_engine::testing {

// A world with its task scheduler on the frame, and voxel objects made from grids in code.
struct VoxelScene {
  engine::scene::World world;
  // Declared after the world because it is built from it; members are destroyed in reverse, so the
  // registration goes before the world does.
  engine::scene::PhaseRegistration tasks = engine::tasks::AttachScheduler(world);
  // References are made from the raw pointers. When the vector grows it moves the unique_ptrs,
  // while the assets stay at their addresses.
  std::vector<std::unique_ptr<engine::scene::TextAsset>> assets;

  static constexpr float kFrame = 1.0f / 60.0f;

  engine::scene::Ref<engine::scene::TextAsset> AssetOf(const NativeArray3d<int32_t>& grid) {
    const std::vector<uint8_t> bytes = NativeArray3dSerializer::Serialize(grid, true);
    assets.push_back(
        std::make_unique<engine::scene::TextAsset>(std::string(bytes.begin(), bytes.end())));
    return engine::scene::Ref<engine::scene::TextAsset>(assets.back().get());
  }

  // An object with a mesh filter, renderer and a container over `grid`.
  engine::scene::Ref<VoxelsContainer> AddContainer(engine::scene::GameObject& go,
                                                   const NativeArray3d<int32_t>& grid,
                                                   bool buildMesh = true) {
    go.AddComponent<engine::render::MeshFilter>();
    go.AddComponent<engine::render::MeshRenderer>();
    engine::scene::Ref<VoxelsContainer> container = go.AddComponent<VoxelsContainer>();
    container->Asset = AssetOf(grid);
    container->updateMeshFilterOnStart = buildMesh;
    return container;
  }

  void Frame(float dt = kFrame) { world.Tick(dt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until `done` holds (see testing::FramesUntil).
  bool FramesUntil(const std::function<bool()>& done) {
    // The qualifier picks the free function; the bare name would find this member instead.
    return testing::FramesUntil([this] { Frame(); }, done);
  }
  void Seconds(float s) {
    // Time is rounded up to whole frames: 0.025 s takes two, as t is 0, then about 0.0167, and
    // stops at about 0.0333.
    for (float t = 0; t < s; t += kFrame) Frame();
  }
};

inline NativeArray3d<int32_t> SolidGrid(int sx, int sy, int sz, int32_t word = 0x80808000) {
  NativeArray3d<int32_t> grid(sx, sy, sz);
  for (int i = 0; i < grid.Length(); ++i) grid[i] = word;
  return grid;
}

}  // namespace quillast::voxel_engine::testing
