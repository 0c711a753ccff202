#pragma once

#include "engine/jobs/allocator.h"

namespace quillast::voxel_engine {

// Lifetime class of native storage (per frame, per job, long-lived), shared with the job system.
using Allocator = engine::jobs::Allocator;

}  // namespace quillast::voxel_engine
