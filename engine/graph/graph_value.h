#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/scene/game_object.h"

namespace engine::graph {

enum class VarType { Bool, Int, Float, String, Object };

// A graph variable's or parameter's value; the alternatives follow VarType's order.
using Value = std::variant<bool, int, float, std::string, scene::Ref<scene::GameObject>>;

const char* VarTypeName(VarType type);
// The type named in a file ("bool", "int", "float", "string", "object"); false when unknown.
bool ParseVarType(const std::string& name, VarType& out);
Value DefaultValue(VarType type);
inline VarType TypeOf(const Value& v) {
  return static_cast<VarType>(v.index());
}

template <class T>
constexpr VarType VarTypeOf() {
  if constexpr (std::is_same_v<T, bool>) return VarType::Bool;
  if constexpr (std::is_same_v<T, int>) return VarType::Int;
  if constexpr (std::is_same_v<T, float>) return VarType::Float;
  if constexpr (std::is_same_v<T, std::string>) return VarType::String;
  if constexpr (std::is_same_v<T, scene::Ref<scene::GameObject>>) return VarType::Object;
}

// The typed variables of one running graph.
class Variables {
 public:
  void Declare(const std::string& name, Value initial) { values_[name] = std::move(initial); }
  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  VarType Type(const std::string& name) const { return TypeOf(values_.at(name)); }
  const Value& Get(const std::string& name) const { return values_.at(name); }
  // Throws std::logic_error when the value's type is not the variable's.
  void Set(const std::string& name, Value value);
  const std::map<std::string, Value>& All() const { return values_; }

 private:
  std::map<std::string, Value> values_;
};

}  // namespace engine::graph
