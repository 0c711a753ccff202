/*
 * The parts of the event bus that need no event type: ending subscriptions, running the registered
 * dispatch and deletion actions, and clearing the private world. A subscription handle refers to
 * its subscriber list weakly, so the bus alone decides how long the list lives.
 */
#include "core/event_bus/event_bus.h"

#include <string>

namespace tarnwell::core {

// Exchanging the flag leaves the source marked as disposed, so its destructor does not remove the
// subscription that moved here.
EventBus::ActionDisposable::ActionDisposable(ActionDisposable&& other) noexcept
    : list_(std::move(other.list_)), id_(other.id_), disposed_(other.disposed_.exchange(1)) {}

EventBus::ActionDisposable& EventBus::ActionDisposable::operator=(
    ActionDisposable&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far; overwritten without this, its callback would stay
    // subscribed with no handle to remove it.
    Dispose();
    list_ = std::move(other.list_);
    id_ = other.id_;
    disposed_.store(other.disposed_.exchange(1));
  }
  return *this;
}

void EventBus::ActionDisposable::Dispose() {
  if (disposed_.exchange(1) != 0) return;
  if (std::shared_ptr<SubscriberListBase> list = list_.lock()) list->Remove(id_);
  list_.reset();
}

void EventBus::InvokeSystem::Run(engine::ecs::EcsSystems&) {
  for (const auto& action : invokeActions_) action();
}

void EventBus::DestroyEventsSystem::Run(engine::ecs::EcsSystems&) {
  for (const auto& action : destructionActions_) action();
}

EventBus::EventBus(int capacityEvents, int capacityEventsSingleton)
    : eventsWorld_(std::make_unique<engine::ecs::EcsWorld>()) {
  // Negative capacities count as 0; cast directly, -1 would become a huge size and the reserve
  // would throw.
  singletonEntities_.reserve(static_cast<std::size_t>(std::max(capacityEventsSingleton, 0)));
  subscribers_.reserve(static_cast<std::size_t>(std::max(capacityEvents, 0)));
}

EventBus::~EventBus() = default;

std::unique_ptr<EventBus::InvokeSystem> EventBus::NewInvokeSystem() {
  return std::make_unique<InvokeSystem>(*this);
}

std::unique_ptr<EventBus::DestroyEventsSystem> EventBus::GetDestroyEventsSystem(int capacity) {
  return std::make_unique<DestroyEventsSystem>(*this, capacity);
}

void EventBus::Destroy() {
  singletonEntities_.clear();
  eventsWorld_->Destroy();
}

void EventBus::ThrowNoSingleton(const std::type_info& type) {
  throw std::out_of_range("The given key '" + engine::ecs::EcsTypeName(type) +
                          "' was not present in the dictionary.");
}

}  // namespace tarnwell::core
