#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/event_bus/event_markers.h"
#include "engine/ecs/ecs_systems.h"

namespace tarnwell::core {

// Short-lived events between the gameplay systems and the rest of the game. Events are plain
// records stored as components of entities of the bus's own world, so no gameplay filter sees
// them. Systems raise and poll them; other code subscribes callbacks, which the bus's dispatch
// system calls near the end of the frame, before its deletion system deletes them.
// Main thread only.
class EventBus {
  struct SubscriberListBase;

 public:
  // Ends one subscription; the first Dispose (or the destruction of the handle) removes the
  // callback, later ones do nothing. Disposing after the bus is gone is harmless.
  class ActionDisposable {
   public:
    ActionDisposable() = default;
    ActionDisposable(ActionDisposable&& other) noexcept;
    ActionDisposable& operator=(ActionDisposable&& other) noexcept;
    ActionDisposable(const ActionDisposable&) = delete;
    ActionDisposable& operator=(const ActionDisposable&) = delete;
    ~ActionDisposable() { Dispose(); }

    void Dispose();

   private:
    friend class EventBus;
    ActionDisposable(std::weak_ptr<SubscriberListBase> list, std::uint64_t id)
        : list_(std::move(list)), id_(id), disposed_(0) {}

    std::weak_ptr<SubscriberListBase> list_;
    std::uint64_t id_ = 0;
    std::atomic<int> disposed_{1};
  };

  // Calls the subscribers of the registered event types, in registration order.
  class InvokeSystem final : public engine::ecs::IEcsRunSystem {
   public:
    explicit InvokeSystem(EventBus& eventBus) : eventBus_(&eventBus) {}
    void Run(engine::ecs::EcsSystems&) override;

    template <class T>
    InvokeSystem& IncSingleton() {
      invokeActions_.push_back([bus = eventBus_] { bus->InvokeSingleton<T>(); });
      return *this;
    }
    template <class T>
    InvokeSystem& IncReplicant() {
      invokeActions_.push_back([bus = eventBus_] { bus->InvokeReplicant<T>(); });
      return *this;
    }

   private:
    EventBus* eventBus_;
    std::vector<std::function<void()>> invokeActions_;
  };

  // Deletes the events of the registered types, in registration order.
  class DestroyEventsSystem final : public engine::ecs::IEcsRunSystem {
   public:
    DestroyEventsSystem(EventBus& eventBus, int capacity) : eventBus_(&eventBus) {
      if (capacity > 0) destructionActions_.reserve(static_cast<std::size_t>(capacity));
    }
    void Run(engine::ecs::EcsSystems&) override;

    template <class T>
    DestroyEventsSystem& IncSingleton() {
      destructionActions_.push_back([bus = eventBus_] { bus->DestroyEventSingleton<T>(); });
      return *this;
    }
    template <class T>
    DestroyEventsSystem& IncReplicant() {
      destructionActions_.push_back([bus = eventBus_] { bus->DestroyEvents<T>(); });
      return *this;
    }

   private:
    EventBus* eventBus_;
    std::vector<std::function<void()>> destructionActions_;
  };

  explicit EventBus(int capacityEvents = 8, int capacityEventsSingleton = 8);
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;
  ~EventBus();

  std::unique_ptr<InvokeSystem> NewInvokeSystem();
  std::unique_ptr<DestroyEventsSystem> GetDestroyEventsSystem(int capacity);
  engine::ecs::EcsWorld& GetEventsWorld() { return *eventsWorld_; }
  // Forgets the singletons and destroys the private world.
  void Destroy();

  // ---- singleton events ----

  // The live T, or a new zeroed one when none lives. Callers write its fields through the
  // reference.
  template <class T>
  T& NewEventSingleton() {
    static_assert(std::is_base_of_v<IEventSingleton, T>, "a singleton event type");
    auto& pool = eventsWorld_->GetPool<T>();
    int& entity =
        singletonEntities_.try_emplace(std::type_index(typeid(T)), kNoEntity).first->second;
    if (entity != kNoEntity) return pool.Get(entity);
    const int made = eventsWorld_->NewEntity();
    T& body = pool.Add(made);
    entity = made;
    return body;
  }
  template <class T>
  bool HasEventSingleton() const {
    static_assert(std::is_base_of_v<IEventSingleton, T>, "a singleton event type");
    return SingletonEntity(typeid(T)) != kNoEntity;
  }
  // As above, and copies the live record into `eventBody` (a zeroed record when none lives).
  template <class T>
  bool HasEventSingleton(T& eventBody) {
    if (!HasEventSingleton<T>()) {
      eventBody = T{};
      return false;
    }
    eventBody = GetEventBodySingleton<T>();
    return true;
  }
  // The live T; without one this fails with std::out_of_range.
  template <class T>
  T& GetEventBodySingleton() {
    static_assert(std::is_base_of_v<IEventSingleton, T>, "a singleton event type");
    const int entity = SingletonEntity(typeid(T));
    if (entity == kNoEntity) ThrowNoSingleton(typeid(T));
    return eventsWorld_->GetPool<T>().Get(entity);
  }
  template <class T>
  void DestroyEventSingleton() {
    static_assert(std::is_base_of_v<IEventSingleton, T>, "a singleton event type");
    auto found = singletonEntities_.find(std::type_index(typeid(T)));
    if (found == singletonEntities_.end() || found->second == kNoEntity) return;
    const int entity = std::exchange(found->second, kNoEntity);
    eventsWorld_->DelEntity(entity);
  }
  template <class T>
  [[nodiscard]] ActionDisposable SubSingleton(std::function<void(T)> callback) {
    static_assert(std::is_base_of_v<IEventSingleton, T>, "a singleton event type");
    return Subscribe<T>(std::move(callback));
  }

  // ---- replicant events ----

  // A new zeroed T on an entity of its own.
  template <class T>
  T& NewEvent() {
    static_assert(std::is_base_of_v<IEventReplicant, T>, "a replicant event type");
    return eventsWorld_->GetPool<T>().Add(eventsWorld_->NewEntity());
  }
  // Every live T, in the filter's order.
  template <class T>
  engine::ecs::EcsFilter<engine::ecs::Inc<T>> GetFilter() {
    static_assert(std::is_base_of_v<IEventReplicant, T>, "a replicant event type");
    return eventsWorld_->Filter<engine::ecs::Inc<T>>(kReplicantFilterCapacity);
  }
  template <class T>
  engine::ecs::EcsFilter<engine::ecs::Inc<T>> GetEventBodies(engine::ecs::EcsPool<T>*& pool) {
    pool = &eventsWorld_->GetPool<T>();
    return GetFilter<T>();
  }
  template <class T>
  bool HasEvents() {
    return !GetFilter<T>().IsEmpty();
  }
  template <class T>
  void DestroyEvents() {
    for (int entity : GetFilter<T>()) eventsWorld_->DelEntity(entity);
  }
  template <class T>
  [[nodiscard]] ActionDisposable Sub(std::function<void(T)> callback) {
    static_assert(std::is_base_of_v<IEventReplicant, T>, "a replicant event type");
    return Subscribe<T>(std::move(callback));
  }

  // ---- both kinds ----

  // Calls every subscriber of T with its own copy of `value`. Every callback that was
  // subscribed when the walk began and is not disposed before its turn is called exactly once,
  // whatever is disposed meanwhile; a callback subscribed during the walk is called in it too.
  template <class T>
  void Send(T value) {
    auto found = subscribers_.find(std::type_index(typeid(T)));
    if (found == subscribers_.end()) return;
    std::shared_ptr<SubscriberListBase> keep = found->second;
    auto& list = static_cast<SubscriberList<T>&>(*keep);
    WalkGuard walk(list);
    for (std::size_t i = 0; i < list.Entries.size(); ++i) {
      std::shared_ptr<typename SubscriberList<T>::Entry> entry = list.Entries[i];
      if (entry->Disposed) continue;
      T copy = value;
      entry->Callback(std::move(copy));
    }
  }

 private:
  static constexpr int kReplicantFilterCapacity = 512;
  static constexpr int kNoEntity = -1;

  struct SubscriberListBase {
    virtual ~SubscriberListBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual void Compact() = 0;
    int Walking = 0;
    bool HasDisposed = false;
  };
  template <class T>
  struct SubscriberList final : SubscriberListBase {
    struct Entry {
      std::uint64_t Id;
      std::function<void(T)> Callback;
      bool Disposed = false;
    };
    // Entries are shared so that one stays alive while it runs, even if it is disposed or the
    // list grows meanwhile; disposed ones are dropped once no walk is on.
    std::vector<std::shared_ptr<Entry>> Entries;

    void Remove(std::uint64_t id) override {
      for (auto it = Entries.begin(); it != Entries.end(); ++it) {
        if ((*it)->Id != id || (*it)->Disposed) continue;
        if (Walking > 0) {
          (*it)->Disposed = true;
          HasDisposed = true;
        } else {
          Entries.erase(it);
        }
        return;
      }
    }
    void Compact() override {
      std::erase_if(Entries, [](const std::shared_ptr<Entry>& entry) { return entry->Disposed; });
      HasDisposed = false;
    }
  };
  struct WalkGuard {
    explicit WalkGuard(SubscriberListBase& list) : List(list) { ++List.Walking; }
    ~WalkGuard() {
      if (--List.Walking == 0 && List.HasDisposed) List.Compact();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
    SubscriberListBase& List;
  };

  template <class T>
  ActionDisposable Subscribe(std::function<void(T)> callback) {
    if (!callback) throw std::invalid_argument("EventBus: cannot subscribe an empty callback.");
    std::shared_ptr<SubscriberListBase>& slot = subscribers_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<SubscriberList<T>>();
    auto& list = static_cast<SubscriberList<T>&>(*slot);
    const std::uint64_t id = ++lastSubscriptionId_;
    list.Entries.push_back(std::make_shared<typename SubscriberList<T>::Entry>(
        typename SubscriberList<T>::Entry{id, std::move(callback)}));
    return ActionDisposable(slot, id);
  }
  template <class T>
  void InvokeSingleton() {
    T body;
    if (HasEventSingleton<T>(body)) Send<T>(body);
  }
  template <class T>
  void InvokeReplicant() {
    auto& pool = eventsWorld_->GetPool<T>();
    // Copied first: a subscriber may delete the event while the others are still to be called.
    for (int entity : GetFilter<T>()) Send<T>(T(pool.Get(entity)));
  }
  [[noreturn]] static void ThrowNoSingleton(const std::type_info& type);
  int SingletonEntity(const std::type_info& type) const {
    auto found = singletonEntities_.find(std::type_index(type));
    return found == singletonEntities_.end() ? kNoEntity : found->second;
  }

  std::unique_ptr<engine::ecs::EcsWorld> eventsWorld_;
  // The live entity of each singleton type, kNoEntity when none lives; a type keeps its entry
  // once raised, so raising it again allocates nothing.
  std::unordered_map<std::type_index, int> singletonEntities_;
  std::unordered_map<std::type_index, std::shared_ptr<SubscriberListBase>> subscribers_;
  std::uint64_t lastSubscriptionId_ = 0;
};

}  // namespace tarnwell::core
