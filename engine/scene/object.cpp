/*
 * Gives objects their identity: an id from a process-wide counter and a shared handle that points
 * back at the object. Constructors set that pointer and the destructor clears it, which is how
 * outstanding Refs learn that the object is gone. Destruction requests are passed on to the
 * object's world.
 */
#include "engine/scene/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::scene {
namespace {
// Atomic, so objects constructed on different threads still get different ids.
std::atomic<int> nextInstanceId{1};
}

namespace detail {
std::string Demangle(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // A name that cannot be demangled is returned as it came; freeing the null result is then
  // harmless.
  std::string out = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return out;
}

void ThrowMissing(const char* typeName) {
  throw MissingReferenceError("the " + Demangle(typeName) + " has been destroyed or was never set");
}
}  // namespace detail

Object::Object() : handle_(std::make_shared<ObjectHandle>()), id_(nextInstanceId++) {
  handle_->object = this;
}

Object::Object(const Object& other)
    : id_(nextInstanceId++), name_(other.name_), world_(other.world_) {
  if (detail::adoptHandle && *detail::adoptHandle) {
    handle_ = std::move(*detail::adoptHandle);
    // The prepared handle serves one copy. Cleared here, it leaves the next copied object to make
    // its own unless another is set.
    detail::adoptHandle = nullptr;
  } else {
    handle_ = std::make_shared<ObjectHandle>();
  }
  handle_->object = this;
}

Object::~Object() {
  // Runs after the destructors of derived classes, so handles still lead to the object during
  // those.
  if (handle_) handle_->object = nullptr;
}

World& Object::GetWorld() const {
  if (!world_) throw std::logic_error("object '" + name_ + "' belongs to no world");
  return *world_;
}

void Object::Destroy(const Ref<Object>& object, float delay) {
  // A handle that reads as none, or an object without a world, is ignored.
  if (Object* o = object.Get(); o && o->world_) o->world_->Destroy(*o, delay);
}

void Object::DestroyImmediate(const Ref<Object>& object) {
  if (Object* o = object.Get(); o && o->world_) o->world_->DestroyImmediate(*o);
}

std::string TypeName(const std::type_info& type) {
  return detail::Demangle(type.name());
}

}  // namespace engine::scene
