#pragma once

namespace quillast::voxel_engine {

// Lifetime class of native storage: per frame, per job, long-lived. Storage is freed by its owner
// explicitly (Dispose); the kind documents the intended lifetime.
enum class Allocator { Temp, TempJob, Persistent };

}  // namespace quillast::voxel_engine
