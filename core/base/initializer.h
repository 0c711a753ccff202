#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/base/progress.h"
#include "engine/tasks/task.h"

namespace quillast::base {

// A unit of start-up work that reports its progress and completes asynchronously, on the main
// thread.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual engine::tasks::Task<> Initialize(IProgressReceiver& progress) = 0;
};

// The failure of an initialisation run; the unit's own error is the nested one
// (std::rethrow_if_nested, or InnerException()).
class InitializationException : public std::runtime_error, public std::nested_exception {
 public:
  // Made inside the handler of the unit's error, which becomes the inner one.
  InitializationException();
  std::exception_ptr InnerException() const { return nested_ptr(); }
};

// Runs its units strictly one after another, each with a progress of its own, and tells its
// receivers the average progress, the units' messages and the end. Receivers and units are not
// owned: they, and the initialiser, must outlive a running Initialize.
class Initializer {
 public:
  // Receivers are called in order of adding; one added twice is called twice.
  void Add(IProgressReceiver& progressReceiver);
  // The same instance twice is refused (std::invalid_argument); different instances of one type
  // are fine.
  void Add(IInitializable& initializable);

  // Initialises every unit in order. Fails with InitializationException when a unit fails; the
  // units after it are not started and the receivers see the progress jump to 1.
  engine::tasks::Task<> Initialize();

 private:
  struct Unit {
    IInitializable* Initializable;
    std::unique_ptr<Progress> UnitProgress;
  };

  std::vector<IProgressReceiver*> progressReceivers_;
  std::vector<Unit> units_;
};

}  // namespace quillast::base
