/*
 * Keeps a renderer's material slots and tells its object's components about visibility changes.
 * materials_ and instanced_ run in parallel, one flag per slot, and every function that changes
 * one keeps the other in step. Asking for a material replaces the shared pointer in its slot with
 * a private copy, while setting a shared one clears the flag.
 */
#include "engine/render/renderer.h"

#include "engine/render/frustum.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"

namespace engine::render {

// visible_ is not copied and starts false, so a copy made while the original is on screen still
// gets its own OnBecameVisible.
Renderer::Renderer(const Renderer& other)
    : scene::Behaviour(other),
      materials_(other.materials_),
      // A copy shares what the original had, its instances included, until it asks for its own.
      instanced_(other.materials_.size(), false),
      shadowCasting_(other.shadowCasting_),
      receiveShadows_(other.receiveShadows_) {}

MaterialPtr Renderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

// Touches slot 0 only; with three slots filled, slots 1 and 2 keep their materials and flags.
void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    instanced_.push_back(false);
    return;
  }
  materials_[0] = std::move(material);
  instanced_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  instanced_.assign(materials_.size(), false);
}

// The copy also lands in the slot, so SharedMaterial returns it from then on, and later calls
// return the same object without copying.
MaterialPtr Renderer::GetMaterial() {
  if (materials_.empty() || !materials_[0]) return nullptr;
  if (!instanced_[0]) {
    auto copy = std::make_shared<Material>(*materials_[0]);
    copy->SetName(materials_[0]->Name() + " (Instance)");
    materials_[0] = std::move(copy);
    instanced_[0] = true;
  }
  return materials_[0];
}

// Empty slots stay null in the result, so its indices still match the slots.
std::vector<MaterialPtr> Renderer::GetMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!materials_[i] || instanced_[i]) continue;
    auto copy = std::make_shared<Material>(*materials_[i]);
    copy->SetName(materials_[i]->Name() + " (Instance)");
    materials_[i] = std::move(copy);
    instanced_[i] = true;
  }
  return materials_;
}

bool Renderer::HasInstance(std::size_t index) const {
  return index < instanced_.size() && instanced_[index];
}

// Acts only on a change, and stores the new state first so that listeners calling IsVisible
// already see it.
void Renderer::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  scene::GameObject& go = GetGameObject();
  // The count is read again on each pass because a listener may add or remove components.
  for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
    auto* listener = dynamic_cast<VisibilityListener*>(go.ComponentAt(i).Get());
    if (listener == nullptr) continue;
    // A failing listener must not keep the others, or the frame, from going on.
    try {
      if (visible) {
        listener->OnBecameVisible();
      } else {
        listener->OnBecameInvisible();
      }
    } catch (const std::exception& e) {
      scene::LogException(e, visible ? "OnBecameVisible" : "OnBecameInvisible");
    }
  }
}

// Without a mesh the box has zero size but sits at the object's position, not at the world origin.
Bounds MeshRenderer::GetBounds() const {
  auto filter = GetComponent<MeshFilter>();
  if (!filter || !filter->SharedMesh()) {
    return Bounds{GetTransform().Position(), glm::vec3(0.0f)};
  }
  const Bounds& local = filter->SharedMesh()->GetBounds();
  glm::vec3 mn, mx;
  TransformBox(GetTransform().LocalToWorldMatrix(), local.Min(), local.Max(), mn, mx);
  return Bounds::FromMinMax(mn, mx);
}

}  // namespace engine::render
