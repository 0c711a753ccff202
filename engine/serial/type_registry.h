#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/serial/fields.h"

namespace engine::serial {

// A component type that scenes and prefabs can name.
struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<scene::Component>()> create;
  std::vector<FieldInfo> fields;

  const FieldInfo* FindField(std::string_view field) const;
};

// Component types by the name files use. Each area registers its types once at start-up:
//   registry.Register<Mover>("Mover");
// A type declares its editor-set fields with a static DeclareFields(Fields<Type>&) function;
// a type without one has no fields.
class TypeRegistry {
 public:
  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<scene::Component, T>);
    static_assert(std::is_default_constructible_v<T>,
                  "a scene component needs a default constructor");
    Fields<T> fields;
    if constexpr (requires { T::DeclareFields(fields); }) T::DeclareFields(fields);
    Add(ComponentType{std::move(name), typeid(T), [] { return scene::NewComponent<T>(); },
                      fields.List()});
  }
  // Throws std::logic_error when the name is taken by another type.
  void Add(ComponentType type);

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, ComponentType, std::less<>> byName_;
};

}  // namespace engine::serial
