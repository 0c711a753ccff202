/*
 * Runs the added units one at a time in a coroutine and turns their separate progresses into one
 * stream for the receivers. Each unit reports into its own Progress, an AggregatedProgress
 * averages those and forwards to the receivers, and Initialize itself sends the closing reports.
 * With no units the loop is skipped and the receivers hear just the final 1.
 */
#include "core/base/initializer.h"

#include <string>
#include <typeinfo>

#include "engine/ecs/ecs_pool.h"

namespace quillast::base {

InitializationException::InitializationException()
    : std::runtime_error("Initialization process failed. For reason see inner exception.") {}

void Initializer::Add(IProgressReceiver& progressReceiver) {
  progressReceivers_.push_back(&progressReceiver);
}

void Initializer::Add(IInitializable& initializable) {
  for (const Unit& unit : units_) {
    if (unit.Initializable == &initializable) {
      throw std::invalid_argument("Can't add same instance of " +
                                  engine::ecs::EcsTypeName(typeid(initializable)) + " twice.");
    }
  }
  units_.push_back({&initializable, std::make_unique<Progress>()});
}

engine::tasks::Task<> Initializer::Initialize() {
  // Units added while this run goes on wait for the next run.
  std::vector<IInitializable*> units;
  // Each Progress sits on the heap behind a unique_ptr, so these pointers stay good when an Add
  // during a co_await makes units_ reallocate.
  std::vector<Progress*> progresses;
  std::vector<IProgressSender*> senders;
  for (const Unit& unit : units_) {
    units.push_back(unit.Initializable);
    progresses.push_back(unit.UnitProgress.get());
    senders.push_back(unit.UnitProgress.get());
  }
  AggregatedProgress aggregate(std::move(senders));
  aggregate.AddListeners(progressReceivers_);

  try {
    for (std::size_t i = 0; i < units.size(); ++i) {
      co_await units[i]->Initialize(*progresses[i]);
      // Copied because a receiver may call Add from its Report, which could invalidate a running
      // iteration. An exception from a receiver here lands in the catch below, like a unit's own.
      const std::vector<IProgressReceiver*> receivers = progressReceivers_;
      for (IProgressReceiver* receiver : receivers) receiver->Report(std::string());
    }
  } catch (...) {
    const std::vector<IProgressReceiver*> receivers = progressReceivers_;
    for (IProgressReceiver* receiver : receivers) receiver->Report(1.0f);
    aggregate.Dispose();
    throw InitializationException();
  }

  const std::vector<IProgressReceiver*> receivers = progressReceivers_;
  for (IProgressReceiver* receiver : receivers) receiver->Report(1.0f, std::string());
  aggregate.Dispose();
}

}  // namespace quillast::base
