/*
 * Keeps a material's properties in one map by name, each holding either a float or a colour, with
 * texture offsets in a separate map. The setters bump revision_ even when the value is unchanged.
 * The Find methods return nothing when a name is absent or holds the other type, and the Get
 * methods build on them by supplying a default. The overloads taking an id translate it to a name
 * first.
 */
#include "engine/render/material.h"

#include "engine/render/shader.h"

namespace engine::render {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

bool Material::HasProperty(const std::string& property) const {
  return properties_.contains(property);
}

void Material::SetFloat(const std::string& property, float value) {
  properties_[property] = value;
  ++revision_;
}

void Material::SetColor(const std::string& property, const Color& value) {
  // Replaces whatever the name held: after a colour is set over a float, FindFloat returns
  // nothing.
  properties_[property] = value;
  ++revision_;
}

std::optional<float> Material::FindFloat(const std::string& property) const {
  auto it = properties_.find(property);
  if (it == properties_.end()) return std::nullopt;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return std::nullopt;
}

std::optional<Color> Material::FindColor(const std::string& property) const {
  auto it = properties_.find(property);
  if (it == properties_.end()) return std::nullopt;
  if (const Color* c = std::get_if<Color>(&it->second)) return *c;
  return std::nullopt;
}

float Material::GetFloat(const std::string& property) const {
  return FindFloat(property).value_or(0.0f);
}

Color Material::GetColor(const std::string& property) const {
  return FindColor(property).value_or(Color::Clear());
}

glm::vec2 Material::GetTextureOffset(const std::string& property) const {
  auto it = textureOffsets_.find(property);
  return it == textureOffsets_.end() ? glm::vec2(0.0f) : it->second;
}

void Material::SetTextureOffset(const std::string& property, const glm::vec2& offset) {
  textureOffsets_[property] = offset;
  ++revision_;
}

Color Material::GetColor() const {
  // Without a "_Color" this gives white, whereas GetColor("_Color") gives Color::Clear().
  return FindColor("_Color").value_or(Color::White());
}

// Each call makes a separate object, so changing one default material leaves the others alone.
MaterialPtr MakeDefaultMaterial() {
  auto m = std::make_shared<Material>("Default-Voxel");
  m->SetColor("_Color", Color::White());
  m->SetFloat("_BlendTint", 0.0f);
  m->SetColor("_TintColor", Color::White());
  return m;
}

}  // namespace engine::render

namespace engine::render {

void Material::SetFloat(int propertyId, float value) {
  const std::string& name = Shader::PropertyName(propertyId);
  // An id with an empty name is ignored, so no property is stored under an empty key.
  if (!name.empty()) SetFloat(name, value);
}

float Material::GetFloat(int propertyId) const {
  return GetFloat(Shader::PropertyName(propertyId));
}

}  // namespace engine::render
