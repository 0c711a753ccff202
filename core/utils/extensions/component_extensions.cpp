/*
 * Implements the hierarchy-wide layer, canvas and particle helpers. The layer functions share one
 * recursive walk and work as a pair: one records layers by instance id while changing them, the
 * other restores them from that map.
 */
#include "core/utils/extensions/component_extensions.h"

#include "engine/fx/particle_system.h"
#include "engine/ui/canvas.h"

namespace Extensions {
namespace {

// Visits the object before its children and does not test for activity, so inactive descendants
// are included.
template <class F>
void ForHierarchy(engine::scene::GameObject& go, const F& visit) {
  visit(go);
  for (engine::scene::Transform* child : go.GetTransform().Children()) {
    ForHierarchy(child->GetGameObject(), visit);
  }
}

}  // namespace

engine::scene::Ref<engine::ui::Canvas> GetFirstRootCanvasInParent(
    const engine::scene::Transform& transform) {
  for (const auto& canvas : transform.GetGameObject().GetComponentsInParent<engine::ui::Canvas>()) {
    if (canvas->IsRootCanvas()) return canvas;
  }
  return {};
}

void SetLayerForAllInChildAndParent(engine::scene::GameObject& gameObject, int layer) {
  ForHierarchy(gameObject, [layer](engine::scene::GameObject& go) { go.SetLayer(layer); });
}

void SetLayerForAllInChildAndParent(engine::scene::GameObject& gameObject, int layer,
                                    LayersData& oldLayersData) {
  // Drops earlier records. Reusing the same map before restoring would therefore record the
  // temporary layers and lose the original ones.
  oldLayersData = LayersData{};
  ForHierarchy(gameObject, [&](engine::scene::GameObject& go) {
    oldLayersData[go.GetInstanceID()] = go.Layer();
    go.SetLayer(layer);
  });
}

void SetLayersForAllInChildAndParent(engine::scene::GameObject& gameObject,
                                     const LayersData& layersData) {
  ForHierarchy(gameObject, [&](engine::scene::GameObject& go) {
    // Objects without a record, such as children attached after recording, keep their current
    // layer.
    if (auto it = layersData.find(go.GetInstanceID()); it != layersData.end()) {
      go.SetLayer(it->second);
    }
  });
}

void DisableParticlesEmission(const engine::scene::GameObject& obj) {
  for (const auto& ps : obj.GetComponentsInChildren<engine::fx::ParticleSystem>()) {
    ps->Emission().Enabled = false;
  }
}

}  // namespace Extensions
