#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/render/color.h"

namespace engine::render {

// A shader plus its named properties ("_Color", "_BlendTint", ...). Renderers share a material
// through a shared_ptr; a renderer's own instance is a copy made on first write access.
class Material {
 public:
  using Value = std::variant<float, Color>;

  // The lit vertex-colour shader used for voxel meshes.
  static constexpr const char* kStandardShader = "Tarnwell/VertexLit";

  explicit Material(std::string name = "Material", std::string shader = kStandardShader);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Shader() const { return shader_; }

  bool HasProperty(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  // By the id of Shader::PropertyToID.
  void SetFloat(int propertyId, float value);
  void SetColor(const std::string& property, const Color& value);
  // Reading an absent property gives the default (0 and clear black), as shaders see them.
  float GetFloat(const std::string& property) const;
  float GetFloat(int propertyId) const;
  Color GetColor(const std::string& property) const;
  std::optional<float> FindFloat(const std::string& property) const;
  std::optional<Color> FindColor(const std::string& property) const;

  // The main tint ("_Color"); white unless set.
  Color GetColor() const;
  void SetColor(const Color& c) { SetColor("_Color", c); }

  const std::map<std::string, Value>& Properties() const { return properties_; }

  // The UV offset of a texture property ("_MainTex"); zero until set. Stored for the shaders of
  // textured materials.
  glm::vec2 GetTextureOffset(const std::string& property) const;
  void SetTextureOffset(const std::string& property, const glm::vec2& offset);

  // Bumped on every property change, so a backend can cache uploaded values.
  unsigned long long Revision() const { return revision_; }

 private:
  std::string name_;
  std::string shader_;
  std::map<std::string, Value> properties_;
  std::map<std::string, glm::vec2> textureOffsets_;
  unsigned long long revision_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

// Makes the default material of voxel meshes: white tint, no blend tint.
MaterialPtr MakeDefaultMaterial();

}  // namespace engine::render
