#pragma once

#include <memory>

namespace tarnwell::events {

// A lazily made, never released instance of T per type argument.
template <class T>
class Singletone {
 public:
  Singletone() = delete;

  static T& Instance() { return EnsureInstanceCreated(); }
  static bool IsInstanceExists() { return s_Instance != nullptr; }
  static T& EnsureInstanceCreated() {
    if (!s_Instance) s_Instance = std::make_unique<T>();
    return *s_Instance;
  }

 private:
  inline static std::unique_ptr<T> s_Instance;
};

}  // namespace tarnwell::events
