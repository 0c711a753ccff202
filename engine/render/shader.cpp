/*
 * Hands out property ids from a process-wide table and answers pass counts for known shaders. An
 * id is the name's index in the table: the first name asked for gets 0, the next new one 1. Names
 * are never removed or reordered, which keeps ids stable during a run.
 */
#include "engine/render/shader.h"

#include <mutex>
#include <vector>

#include "engine/render/material.h"

namespace engine::render {

namespace {

struct PropertyNames {
  std::mutex mutex;
  std::vector<std::string> names;
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

}  // namespace

// Search and append share one lock, so two threads asking for the same new name get one id.
int Shader::PropertyToID(std::string_view name) {
  PropertyNames& table = Names();
  std::lock_guard lock(table.mutex);
  for (std::size_t i = 0; i < table.names.size(); ++i) {
    if (table.names[i] == name) return static_cast<int>(i);
  }
  table.names.emplace_back(name);
  return static_cast<int>(table.names.size() - 1);
}

const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  PropertyNames& table = Names();
  std::lock_guard lock(table.mutex);
  if (id < 0 || static_cast<std::size_t>(id) >= table.names.size()) return none;
  return table.names[static_cast<std::size_t>(id)];
}

int Shader::PassCount(std::string_view shader) {
  if (shader == kSeparableBlur) return 2;
  if (shader == Material::kStandardShader) return 1;
  return 0;
}

}  // namespace engine::render
