#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/ecs/ecs_world.h"

namespace engine::ecs {

class EcsSystems;
class EcsInjector;

// Root of every system. A system names the fields it wants filled in one place, its Inject:
//   void Inject(EcsInjector& in) override { in.Fill(world_, moving_, speeds_, config_); }
class IEcsSystem {
 public:
  virtual ~IEcsSystem() = default;
  virtual void Inject(EcsInjector&) {}
};

// The steps a system takes part in; a system derives from the ones it needs.
class IEcsPreInitSystem : public virtual IEcsSystem {
 public:
  virtual void PreInit(EcsSystems& systems) = 0;
};
class IEcsInitSystem : public virtual IEcsSystem {
 public:
  virtual void Init(EcsSystems& systems) = 0;
};
class IEcsRunSystem : public virtual IEcsSystem {
 public:
  virtual void Run(EcsSystems& systems) = 0;
};
class IEcsDestroySystem : public virtual IEcsSystem {
 public:
  virtual void Destroy(EcsSystems& systems) = 0;
};
class IEcsPostDestroySystem : public virtual IEcsSystem {
 public:
  virtual void PostDestroy(EcsSystems& systems) = 0;
};

// A field filled from the objects of an injection pass by type: `Custom<GameConfig> config_;`.
template <class T>
struct Custom {
  T* Value = nullptr;

  T* operator->() const { return Value; }
  T& operator*() const { return *Value; }
  explicit operator bool() const { return Value != nullptr; }
};

// One object offered to an injection pass, under the type that custom fields ask for.
struct EcsInjectObject {
  std::type_index Type;
  void* Object;

  template <class T>
  static EcsInjectObject Of(T* object) {
    return {std::type_index(typeid(T)), static_cast<void*>(object)};
  }
  // Offers `object` under another type it can be seen as, e.g. an interface.
  template <class Seen, class T>
  static EcsInjectObject As(T* object) {
    Seen* seen = object;
    return {std::type_index(typeid(Seen)), static_cast<void*>(seen)};
  }
};

// Fills a system's declared fields during one injection pass: the world, pools and filters of
// the group's world always; a custom field only when an object of its type is in the pass (the
// first such object wins), otherwise it keeps what it had.
class EcsInjector {
 public:
  EcsInjector(EcsWorld& world, const std::vector<EcsInjectObject>& objects)
      : world_(&world), objects_(&objects) {}

  template <class... Fields>
  void Fill(Fields&... fields) {
    (FillOne(fields), ...);
  }

  EcsWorld& GetWorld() const { return *world_; }
  // The first object of the pass offered under `T`, or null when there is none.
  template <class T>
  bool TryFind(T*& object) const {
    for (const EcsInjectObject& offered : *objects_) {
      if (offered.Type == std::type_index(typeid(T))) {
        object = static_cast<T*>(offered.Object);
        return true;
      }
    }
    return false;
  }

 private:
  void FillOne(EcsWorld*& world) { world = world_; }
  template <class T>
  void FillOne(EcsPool<T>*& pool) {
    pool = &world_->GetPool<T>();
  }
  template <class IncT, class ExcT>
  void FillOne(EcsFilter<IncT, ExcT>& filter) {
    filter = world_->Filter<IncT, ExcT>();
  }
  template <class T>
  void FillOne(Custom<T>& field) {
    T* found = nullptr;
    if (TryFind(found)) field.Value = found;
  }

  EcsWorld* world_;
  const std::vector<EcsInjectObject>* objects_;
};

// The one-frame clean-up entry: each run deletes component T from every entity of the world.
template <class T>
class EcsOneFrameSystem final : public IEcsRunSystem {
 public:
  explicit EcsOneFrameSystem(EcsWorld& world) : pool_(&world.GetPool<T>()) {}
  void Run(EcsSystems&) override { pool_->DelAll(); }

 private:
  EcsPool<T>* pool_;
};

// An ordered group of systems over one world.
//
// Init runs every pre-init step, then every init step, in the order of adding. Run runs the run
// steps in order; an exception from one leaves the rest unrun for that call and reaches the
// caller, and the next Run starts again from the first. Destroy runs the destroy steps, then the
// post-destroy steps, in reverse order of adding.
class EcsSystems {
 public:
  explicit EcsSystems(EcsWorld& world) : world_(&world) {}
  EcsSystems(const EcsSystems&) = delete;
  EcsSystems& operator=(const EcsSystems&) = delete;
  ~EcsSystems();

  EcsSystems& Add(std::unique_ptr<IEcsSystem> system);
  template <class S, class... Args>
  EcsSystems& Add(Args&&... args) {
    return Add(std::make_unique<S>(std::forward<Args>(args)...));
  }
  // Adds the one-frame clean-up of T at this place of the order.
  template <class T>
  EcsSystems& OneFrame() {
    return Add(std::make_unique<EcsOneFrameSystem<T>>(*world_));
  }

  // One injection pass over every system, in order of adding.
  EcsSystems& Inject(const std::vector<EcsInjectObject>& objects);
  // Objects are offered under their pointer type, or as given by EcsInjectObject::As.
  template <class... Ts>
  EcsSystems& Inject(Ts... objects) {
    return Inject(std::vector<EcsInjectObject>{Offer(objects)...});
  }

  void Init();
  void Run();
  void Destroy();

  EcsWorld& GetWorld() const { return *world_; }
  const std::vector<std::unique_ptr<IEcsSystem>>& GetAllSystems() const { return systems_; }
  bool IsInitialized() const { return state_ == State::Initialized; }
  bool IsDestroyed() const { return state_ == State::Destroyed; }

 private:
  enum class State { Building, Initialized, Destroyed };

  static EcsInjectObject Offer(EcsInjectObject object) { return object; }
  template <class T>
  static EcsInjectObject Offer(T* object) {
    return EcsInjectObject::Of(object);
  }

  EcsWorld* world_;
  State state_ = State::Building;
  std::vector<std::unique_ptr<IEcsSystem>> systems_;
  std::vector<IEcsRunSystem*> runSystems_;
};

}  // namespace engine::ecs
