#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_data.h"
#include "engine/scene/component.h"

namespace engine::render {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Components on the same object as a renderer that want to hear when any camera starts or
// stops seeing it (checked once per rendered frame).
class VisibilityListener {
 public:
  virtual ~VisibilityListener() = default;
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

// Base of components that draw something: material slots and visibility. A renderer shares its
// materials until its own instance is asked for (GetMaterial), which copies the shared one
// once; setting a shared material drops that instance.
class Renderer : public scene::Behaviour {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);

  // Slot 0, or none.
  MaterialPtr SharedMaterial() const;
  void SetSharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  // This renderer's own copy of slot 0 (made on first use; none without a material).
  MaterialPtr GetMaterial();
  // Own copies of every slot.
  std::vector<MaterialPtr> GetMaterials();
  void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
  // Whether slot `index` holds this renderer's own copy.
  bool HasInstance(std::size_t index = 0) const;

  ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
  void SetShadowCasting(ShadowCastingMode mode) { shadowCasting_ = mode; }
  bool ReceiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

  // World-space box around what the renderer draws; zero size when it draws nothing.
  virtual Bounds GetBounds() const = 0;
  // Whether some camera drew it in the last rendered frame.
  bool IsVisible() const { return visible_; }

 private:
  friend class RenderSystem;
  void SetVisible(bool visible);

  std::vector<MaterialPtr> materials_;
  std::vector<bool> instanced_;
  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  bool visible_ = false;
};

// Draws the mesh of the object's MeshFilter: sub-mesh i with material slot i (sub-meshes without
// a slot use the last slot; no material at all draws with the default material).
class MeshRenderer final : public Renderer {
 public:
  Bounds GetBounds() const override;
};

}  // namespace engine::render
