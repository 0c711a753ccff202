#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine::scene {

class Object;
class World;

// Shared between an object and every handle to it. It outlives the object, so a handle can tell
// that its object is gone: `object` is cleared the moment the object is destroyed.
struct ObjectHandle {
  Object* object = nullptr;
};

// Thrown when code reaches through a handle whose object is gone.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
// While a hierarchy is copied, handles that point into the original are redirected to the copy.
using CloneMap = std::unordered_map<const ObjectHandle*, std::shared_ptr<ObjectHandle>>;
inline thread_local const CloneMap* activeCloneMap = nullptr;
// The handle a copied object adopts (made before the copy exists, so references can point at it).
inline thread_local std::shared_ptr<ObjectHandle>* adoptHandle = nullptr;

[[noreturn]] void ThrowMissing(const char* typeName);
std::string Demangle(const char* mangled);
}  // namespace detail

// A handle to an engine object. It reads as none (false, == nullptr, Get() == nullptr) once the
// object is destroyed, everywhere at once. Copying a handle while a hierarchy is being
// instantiated redirects it to the copy when it points into the copied hierarchy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? HandleOf(object) : nullptr) {}
  Ref(const Ref& other) : handle_(Remapped(other.handle_)) {}
  Ref(Ref&& other) noexcept = default;
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : handle_(Remapped(other.handle_)) {}
  Ref& operator=(const Ref& other) {
    handle_ = Remapped(other.handle_);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept = default;

  // The object, or nullptr once it is gone.
  T* Get() const {
    if (!handle_ || !handle_->object) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(handle_->object);
    } else {
      return dynamic_cast<T*>(handle_->object);
    }
  }
  T* operator->() const {
    T* p = Get();
    if (!p) detail::ThrowMissing(typeid(T).name());
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Same object (a gone object still equals its other handles, as long as both were made to it).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return handle_ == other.handle_ || (!Get() && !other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
  static Ref FromHandle(std::shared_ptr<ObjectHandle> handle) {
    Ref r;
    r.handle_ = std::move(handle);
    return r;
  }

 private:
  template <class U>
  friend class Ref;

  static std::shared_ptr<ObjectHandle> HandleOf(T* object);
  static std::shared_ptr<ObjectHandle> Remapped(const std::shared_ptr<ObjectHandle>& h) {
    if (detail::activeCloneMap && h) [[unlikely]] {
      auto it = detail::activeCloneMap->find(h.get());
      if (it != detail::activeCloneMap->end()) return it->second;
    }
    return h;
  }

  std::shared_ptr<ObjectHandle> handle_;
};

// Base of everything the engine can destroy: game objects, components, assets.
class Object {
 public:
  Object();
  // A copy is a new object with its own id and handle; only the name is taken over.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return id_; }
  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  World* GetWorldPtr() const { return world_; }
  World& GetWorld() const;

  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

  // Destroys the object at the end of the current frame (after `delay` seconds of game time when
  // given). A game object takes its children and components with it.
  static void Destroy(const Ref<Object>& object, float delay = 0.0f);
  // Destroys the object at once, with its OnDisable and OnDestroy callbacks.
  static void DestroyImmediate(const Ref<Object>& object);

 protected:
  void SetWorld(World* world) { world_ = world; }

 private:
  friend class World;
  std::shared_ptr<ObjectHandle> handle_;
  int id_;
  std::string name_;
  World* world_ = nullptr;
};

template <class T>
std::shared_ptr<ObjectHandle> Ref<T>::HandleOf(T* object) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<const Object*>(object)->Handle();
  } else {
    auto* o = dynamic_cast<const Object*>(object);
    return o ? o->Handle() : nullptr;
  }
}

// A handle of another type to the same object; none when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
  U* p = from.Get();
  if (!p) return {};
  if constexpr (std::is_base_of_v<Object, U>) {
    if (!dynamic_cast<T*>(static_cast<Object*>(p))) return {};
  } else {
    if (!dynamic_cast<T*>(p)) return {};
  }
  return Ref<T>::FromHandle(from.Handle());
}

// Readable type name of a polymorphic object, for logs and errors.
std::string TypeName(const std::type_info& type);

}  // namespace engine::scene

template <class T>
struct std::hash<engine::scene::Ref<T>> {
  std::size_t operator()(const engine::scene::Ref<T>& r) const noexcept {
    return std::hash<const void*>()(r.Handle().get());
  }
};
