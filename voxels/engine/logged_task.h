#pragma once

#include "engine/tasks/task.h"

namespace quillast::voxel_engine {

// Lets a task started without waiting run on; a fault it ends with is logged, a cancellation
// is not. A task already completed is settled at once.
void RunLoggingFaults(engine::tasks::Task<> task);

}  // namespace quillast::voxel_engine
