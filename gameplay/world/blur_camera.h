#pragma once

#include <cstdint>

#include "engine/render/backend.h"
#include "engine/render/image_effect.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::render {
class Camera;
class MaterialAsset;
}  // namespace engine::render
namespace engine::serial {
template <class T>
class Fields;
class TypeRegistry;
}  // namespace engine::serial

namespace tarnwell::blur {

// On the rig's main camera: while enabled, the camera's picture is drawn small, blurred across
// and down by the blur material's two passes and stretched back over the screen.
class BlurCamera final : public engine::scene::Behaviour, public engine::render::ImageEffect {
 public:
  std::int32_t texSize = 256;
  engine::scene::Ref<engine::render::MaterialAsset> bMat;
  float blurIntensity = 1.0f;

  static const int BlurScaleH;
  static const int BlurScaleV;

  static void DeclareFields(engine::serial::Fields<BlurCamera>& fields);

  void OnRenderImage(engine::render::Graphics& graphics, engine::render::RenderTexture& source,
                     engine::render::RenderTexture* destination) override;
  void Blur(engine::render::Graphics& graphics, engine::render::RenderTexture& source,
            engine::render::RenderTexture* destination, float scale);

  engine::render::RenderTextureFormat RtFormat() const { return rtFormat; }
  const engine::scene::Ref<engine::render::Camera>& CurrentCamera() const { return currentCamera; }

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Whether the material has both passes and both properties; says so once when it lacks one.
  bool MaterialUsable();

  engine::scene::Ref<engine::render::Camera> currentCamera;
  engine::render::RenderTextureDescriptor rtDescBase;
  engine::render::RenderTextureFormat rtFormat = engine::render::RenderTextureFormat::ARGB32;
  bool unusableLogged = false;
};

// On a window object: while it is active the rig camera's blur is on. Activators do not count:
// the last one to change decides.
class BlurActivator final : public engine::scene::Behaviour {
 public:
  static void DeclareFields(engine::serial::Fields<BlurActivator>& fields);
  const engine::scene::Ref<BlurCamera>& Camera() const { return blurCamera; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::scene::Ref<BlurCamera> blurCamera;
};

// Registers the blur components for scene files.
void RegisterBlurTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::blur
