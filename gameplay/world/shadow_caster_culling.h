#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "gameplay/world/culling_sphere.h"

namespace engine::anim {
class Animator;
}
namespace engine::render {
class MeshRenderer;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace tarnwell::core::ecs::mono_links {
class MonoEntity;
}

namespace tarnwell::culling {

// On an object with mesh renderers: out of the rig camera's sight its renderers cast no shadows
// and, when asked, its animator stops; with an entity component it also tells the game world
// (became visible, and became invisible while the entity lives). Nothing is switched before the
// first change.
class ShadowCasterCulling final : public engine::scene::Behaviour {
 public:
  float cullingRadius = 10.0f;
  bool shadowCasterCulling = true;
  bool animationCulling = false;
  engine::scene::Ref<core::ecs::mono_links::MonoEntity> monoEntity;

  static void DeclareFields(engine::serial::Fields<ShadowCasterCulling>& fields);

  void SetComponents(bool on);
  bool IsInit() const { return isInit; }
  bool IsVisible() const { return cullingGroup.IsVisible(); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Initialise();
  void OnVisibilityChanged(bool visible);

  CullingSphere cullingGroup;
  engine::scene::Ref<engine::scene::Transform> cachedTransform;
  std::vector<engine::scene::Ref<engine::render::MeshRenderer>> renderers;
  engine::scene::Ref<engine::anim::Animator> animator;
  bool isInit = false;
};

}  // namespace tarnwell::culling
