#include "voxels/engine/logged_task.h"

#include <exception>
#include <utility>

#include "engine/scene/log.h"

namespace quillast::voxel_engine {

void RunLoggingFaults(engine::tasks::Task<> task) {
  if (task.IsCompleted()) {
    try {
      task.Result();
    } catch (const engine::tasks::OperationCanceled&) {
    } catch (const std::exception& e) {
      engine::scene::LogException(e);
    }
    return;
  }
  // Still running: wrap it so that its fault reaches the log instead of the unobserved handler.
  [](engine::tasks::Task<> t) -> engine::tasks::Task<> {
    try {
      co_await t;
    } catch (const engine::tasks::OperationCanceled&) {
    } catch (const std::exception& e) {
      engine::scene::LogException(e);
    }
  }(std::move(task))
                                     .Forget();
}

}  // namespace quillast::voxel_engine
