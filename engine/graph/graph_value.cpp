/*
 * Maps VarType to its file names and default values, and guards assignments so that a variable
 * keeps the type it was declared with.
 */
#include "engine/graph/graph_value.h"

#include <stdexcept>

namespace engine::graph {
namespace {
// Indexed by VarType, so the order must follow the enum, and the loop bound in ParseVarType must
// follow the length.
constexpr const char* kNames[] = {"bool", "int", "float", "string", "object"};
}

const char* VarTypeName(VarType type) {
  return kNames[static_cast<int>(type)];
}

bool ParseVarType(const std::string& name, VarType& out) {
  for (int i = 0; i < 5; ++i) {
    if (name == kNames[i]) {
      out = static_cast<VarType>(i);
      return true;
    }
  }
  // Here out is left untouched.
  return false;
}

Value DefaultValue(VarType type) {
  switch (type) {
    case VarType::Bool:
      return false;
    case VarType::Int:
      return 0;
    case VarType::Float:
      return 0.0f;
    case VarType::String:
      return std::string();
    case VarType::Object:
      return scene::Ref<scene::GameObject>();
  }
  return false;
}

void Variables::Set(const std::string& name, Value value) {
  auto it = values_.find(name);
  if (it == values_.end()) throw std::logic_error("no graph variable '" + name + "'");
  // Compares alternatives without converting: assigning the int 1 to a float variable throws.
  if (it->second.index() != value.index()) {
    throw std::logic_error("graph variable '" + name + "' is " + VarTypeName(TypeOf(it->second)) +
                           ", not " + VarTypeName(TypeOf(value)));
  }
  it->second = std::move(value);
}

}  // namespace engine::graph
