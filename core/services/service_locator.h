#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"

namespace tarnwell::core {

// A service that needs a start-up step, taken once by ServiceLocator::InitializeServices.
class IInitializableService {
 public:
  virtual ~IInitializableService() = default;
  virtual void Initialize() = 0;
};

// The process-wide registry of long-lived services, keyed by the type they are registered
// under (never their runtime type). Main thread only.
class ServiceLocator {
 public:
  ServiceLocator() = delete;

  // Registers `instance` under T. With `overrideService` an existing entry of T is removed
  // first; without it a second registration of T fails. A null instance is stored like any
  // other. The registry shares ownership of what it holds.
  template <class T>
  static void Reg(std::shared_ptr<T> instance, bool overrideService = false) {
    Entry entry;
    entry.Object = instance;
    if constexpr (std::is_polymorphic_v<T>) {
      entry.Initializable = dynamic_cast<IInitializableService*>(instance.get());
    }
    Add(typeid(T), std::move(entry), overrideService);
  }
  // Registers a scene component (the boot scene's configuration, a level's camera rig). The
  // registry does not own it: once the component is destroyed its entry reads as null.
  template <class T>
  requires std::is_base_of_v<engine::scene::Object, T>
  static void Reg(const engine::scene::Ref<T>& instance, bool overrideService = false) {
    Entry entry;
    entry.Scene = engine::scene::Ref<engine::scene::Object>::FromHandle(instance.Handle());
    entry.SceneCast = [](engine::scene::Object* o) -> void* { return static_cast<T*>(o); };
    if constexpr (std::is_base_of_v<IInitializableService, T>) {
      entry.SceneInit = [](engine::scene::Object* o) -> IInitializableService* {
        return static_cast<T*>(o);
      };
    }
    Add(typeid(T), std::move(entry), overrideService);
  }

  // The object registered under T (may be null when null was registered). An unregistered type
  // fails with std::out_of_range.
  template <class T>
  static T* Get() {
    return static_cast<T*>(Find(typeid(T), true)->Pointer());
  }

  // True with the object when T is registered and its entry is not null; otherwise false and
  // null. Never fails.
  template <class T>
  static bool TryGet(T*& instance) {
    const Entry* entry = Find(typeid(T), false);
    instance = entry != nullptr ? static_cast<T*>(entry->Pointer()) : nullptr;
    return instance != nullptr;
  }

  // Calls Initialize on every registered service that needs it, in registration order. An
  // exception stops the walk and reaches the caller.
  static void InitializeServices();

  // Removes every entry.
  static void Clear();
  // The number of registered entries.
  static std::size_t Count();

 private:
  struct Entry {
    std::shared_ptr<void> Object;
    IInitializableService* Initializable = nullptr;
    // A scene component, held by handle.
    engine::scene::Ref<engine::scene::Object> Scene;
    void* (*SceneCast)(engine::scene::Object*) = nullptr;
    IInitializableService* (*SceneInit)(engine::scene::Object*) = nullptr;

    void* Pointer() const {
      if (!SceneCast) return Object.get();
      engine::scene::Object* live = Scene.Get();
      return live ? SceneCast(live) : nullptr;
    }
    IInitializableService* InitializableNow() const {
      if (!SceneCast) return Initializable;
      engine::scene::Object* live = Scene.Get();
      return live && SceneInit ? SceneInit(live) : nullptr;
    }
  };
  struct Slot {
    bool Used = false;
    std::type_index Type = typeid(void);
    Entry Value;
  };
  // Enumeration follows slot order; a removed entry's slot is the next one filled.
  struct Registry {
    std::vector<Slot> Slots;
    std::vector<std::size_t> FreeSlots;
    std::unordered_map<std::type_index, std::size_t> ByType;
  };

  static Registry& Objects();
  static void Add(const std::type_info& type, Entry entry, bool overrideService);
  static const Entry* Find(const std::type_info& type, bool required);
};

}  // namespace tarnwell::core
