/*
 * Blurs a camera's picture with a two-pass material at reduced size, and switches that blur on and
 * off from another object. OnRenderImage prepares a texture descriptor and hands over to Blur,
 * which shrinks the picture, runs pass 0 into a second temporary and pass 1 into the destination.
 * Whenever blurring is impossible the picture is copied through unchanged. The activator finds the
 * blur component through the camera rig and toggles it.
 */
#include "gameplay/world/blur_camera.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/services/service_locator.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/shader.h"
#include "engine/render/system_info.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/camera/camera_rig.h"

namespace tarnwell::blur {

using engine::render::FilterMode;
using engine::render::Graphics;
using engine::render::RenderTexture;
using engine::render::RenderTextureFormat;
using engine::render::Shader;
using engine::render::SystemInfo;

namespace {

// A GPU that renders the half-float format badly.
constexpr const char* kDefaultFormatGpu = "MALI-T720";

std::string Upper(std::string text) {
  // The parameter is unsigned char because toupper is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

const int BlurCamera::BlurScaleH = Shader::PropertyToID("_BlurScaleH");
const int BlurCamera::BlurScaleV = Shader::PropertyToID("_BlurScaleV");

void BlurCamera::DeclareFields(engine::serial::Fields<BlurCamera>& fields) {
  fields.Add("texSize", &BlurCamera::texSize)
      .Add("bMat", &BlurCamera::bMat)
      .Add("blurIntensity", &BlurCamera::blurIntensity);
}

void BlurCamera::OnEnable() {
  currentCamera = GetComponent<engine::render::Camera>();
  // Tested before the half-float query, so this GPU gets the default format even if it reports
  // support. The name is upper-cased to match in any letter case.
  if (Upper(SystemInfo::GraphicsDeviceName()).find(kDefaultFormatGpu) != std::string::npos) {
    rtFormat = RenderTextureFormat::Default;
  } else if (SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf)) {
    rtFormat = RenderTextureFormat::ARGBHalf;
  } else {
    rtFormat = RenderTextureFormat::ARGB32;
  }
}

void BlurCamera::OnDestroy() {
  bMat = nullptr;
}

// Reads through bMat without a check, so callers must first make sure that it holds a material.
// The error is logged once per component, not on each frame.
bool BlurCamera::MaterialUsable() {
  const engine::render::Material& m = *bMat->GetMaterial();
  const bool usable = Shader::PassCount(m.Shader()) >= 2 && m.HasProperty("_BlurScaleH") &&
                      m.HasProperty("_BlurScaleV");
  if (!usable && !unusableLogged) {
    engine::scene::LogError("BlurCamera on '" + GetGameObject().Name() + "': material '" +
                            m.Name() +
                            "' lacks a blur pass or property; the picture is not blurred");
    unusableLogged = true;
  }
  return usable;
}

void BlurCamera::OnRenderImage(Graphics& graphics, RenderTexture& source,
                               RenderTexture* destination) {
  if (!bMat || !bMat->GetMaterial() || !Enabled()) {
    graphics.Blit(source, destination);
    return;
  }
  rtDescBase = source.Descriptor();
  // The temporaries hold only copied colour, so they need neither multisampling nor a depth
  // buffer.
  rtDescBase.msaaSamples = 1;
  rtDescBase.colorFormat = rtFormat;
  rtDescBase.depthBufferBits = 0;
  Blur(graphics, source, destination, blurIntensity);
}

void BlurCamera::Blur(Graphics& graphics, RenderTexture& source, RenderTexture* destination,
                      float scale) {
  // A scale that is not a positive number, or one that leaves no pixel across, cannot blur.
  const float across = static_cast<float>(texSize) / scale;
  // The comparisons are negated so that NaN fails them too. A zero scale makes the division above
  // infinite or NaN, but is turned away here.
  if (!std::isfinite(scale) || !(scale > 0.0f) || !(across >= 1.0f) || !bMat ||
      !bMat->GetMaterial() || !MaterialUsable()) {
    graphics.Blit(source, destination);
    return;
  }
  engine::render::Material& material = *bMat->GetMaterial();
  // A texSize of 512 with scale 2 gives a width of 256. The cap comes before the cast because
  // converting a float too large for int is undefined.
  const int width = static_cast<int>(std::min(across, 1.0e6f));
  const float aspect = static_cast<float>(source.Height()) / static_cast<float>(source.Width());
  // A 1920x1080 source has aspect 0.5625, so a width of 256 gives a height of 144; very flat
  // pictures still get one row.
  const int height = std::max(1, static_cast<int>(std::min(aspect * width, 1.0e6f)));

  engine::render::RenderTextureDescriptor desc = rtDescBase;
  desc.width = width;
  desc.height = height;
  RenderTexture* a = graphics.GetTemporary(desc);
  graphics.Blit(source, a);
  RenderTexture* b = graphics.GetTemporary(desc, FilterMode::Bilinear);
  // The longer side's direction gets the smaller strength only in landscape's vertical term: at
  // scale 2, aspect 0.5625 gives H 2 and V 1.125, while aspect 2 gives H 4 and V 2.
  material.SetFloat(BlurScaleH, aspect > 1.0f ? aspect * scale : scale);
  material.SetFloat(BlurScaleV, aspect > 1.0f ? scale : aspect * scale);
  graphics.Blit(*a, b, material, 0);
  // The picture already lives in the temporaries, so the source's contents are no longer needed.
  source.DiscardContents();
  graphics.Blit(*b, destination, material, 1);
  graphics.ReleaseTemporary(b);
  graphics.ReleaseTemporary(a);
}

void BlurActivator::DeclareFields(engine::serial::Fields<BlurActivator>&) {}

void BlurActivator::OnEnable() {
  camera::CameraRig* rig = nullptr;
  if (core::ServiceLocator::TryGet(rig) && rig != nullptr && rig->Camera) {
    blurCamera = rig->Camera->GetComponent<BlurCamera>();
  }
  // A failed lookup leaves the reference as it was, so a camera found earlier is still switched
  // on.
  if (blurCamera) blurCamera->SetEnabled(true);
}

void BlurActivator::OnDisable() {
  if (blurCamera) blurCamera->SetEnabled(false);
}

void RegisterBlurTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<BlurCamera>("BlurCamera");
  registry.Register<BlurActivator>("BlurActivator");
}

}  // namespace tarnwell::blur
