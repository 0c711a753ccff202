/*
 * Draws a world once per Render phase of its loop. RenderFrame gathers meshes, particles and lines
 * into items, draws them for each enabled camera in depth order, directly or through that camera's
 * image effects, then draws the overlays and reports visibility changes. The lists items and
 * owners run in parallel: entry i of owners is the renderer behind item i, and the seen flags use
 * the same index. Items borrow GPU meshes, materials and particle buffers, which must therefore
 * stay put until the cameras are done.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <unordered_set>

#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/system_info.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::render {

namespace {

const Material& DefaultMaterial() {
  static const MaterialPtr material = MakeDefaultMaterial();
  return *material;
}

DirectionalLight SunOf(const scene::World& world) {
  DirectionalLight sun;
  float best = -1.0f;
  for (const auto& light : world.FindObjectsOfType<Light>()) {
    if (!light->Enabled() || light->Type() != LightType::Directional) continue;
    // Starting from -1 lets a light of intensity 0 still count, and on a tie the first one found
    // stays. Intensities 0.5, 1, 1 pick the second light.
    if (light->Intensity() <= best) continue;
    best = light->Intensity();
    sun.enabled = true;
    sun.direction = light->GetTransform().Forward();
    sun.color = light->GetColor();
    sun.intensity = light->Intensity();
  }
  return sun;
}

}  // namespace

RenderSystem::RenderSystem(scene::World& world, RenderBackend& backend)
    : world_(world), backend_(backend), renderer_(backend), graphics_(backend) {
  SystemInfo::SetDevice(&backend);
  // The callback captures this, so the system must stay at one address while it is registered.
  registration_ = world.Loop().Add(scene::Phase::Render, "RenderSystem", [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() {
  SystemInfo::ForgetDevice(&backend_);
}

namespace {

// Returns the enabled effects in component order, which is the order they are applied in. The
// pointers are borrowed from the camera's object, so the list is built anew for each camera right
// before use.
std::vector<ImageEffect*> EffectsOf(const Camera& camera) {
  std::vector<ImageEffect*> effects;
  const scene::GameObject& go = camera.GetGameObject();
  for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
    scene::Component* c = go.ComponentAt(i).Get();
    auto* effect = dynamic_cast<ImageEffect*>(c);
    if (effect != nullptr && c->IsActiveAndEnabled()) effects.push_back(effect);
  }
  return effects;
}

}  // namespace

// Draws the view into a temporary texture and passes it from effect to effect. Needs at least one
// effect, since the last one brings the picture to the screen and the loop is what releases the
// first texture.
void RenderSystem::RenderThroughEffects(const CameraView& view,
                                        const std::vector<ImageEffect*>& effects,
                                        std::span<const RenderItem> items,
                                        const DirectionalLight& light,
                                        const RenderSettings& settings, std::vector<bool>& seen) {
  RenderTextureDescriptor picture;
  picture.width = backend_.Width();
  picture.height = backend_.Height();
  RenderTexture* source = graphics_.GetTemporary(picture);
  backend_.SetRenderTarget(&source->Target());
  renderer_.RenderView(view, items, light, settings, &seen);
  // Back to the screen before the effects run, so that no later view lands in the temporary.
  backend_.SetRenderTarget(nullptr);
  for (std::size_t i = 0; i < effects.size(); ++i) {
    // The last effect gets a null destination, meaning the screen. With three effects, the first
    // two write to temporaries and the third to null.
    RenderTexture* destination = i + 1 < effects.size() ? graphics_.GetTemporary(picture) : nullptr;
    try {
      effects[i]->OnRenderImage(graphics_, *source, destination);
    } catch (...) {
      // An effect that throws is logged and the chain goes on, so the temporaries are still
      // released and the frame finishes.
      scene::LogException(std::current_exception(), "  at OnRenderImage");
    }
    // Released only after the effect has read it; the texture just written becomes the next
    // source.
    graphics_.ReleaseTemporary(source);
    source = destination;
  }
}

void RenderSystem::RenderFrame() {
  Screen::SetSize(backend_.Width(), backend_.Height());
  renderer_.BeginFrame();

  // Gather what can be drawn.
  std::vector<RenderItem> items;
  std::vector<scene::Ref<Renderer>> owners;
  for (const auto& mr : world_.FindObjectsOfType<MeshRenderer>()) {
    if (!mr->Enabled()) continue;
    auto filter = mr->GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) continue;
    Mesh& mesh = *filter->SharedMesh();
    const GpuMesh* gpu = renderer_.Prepare(mesh);
    // Skipped before anything is pushed, which keeps items and owners the same length.
    if (gpu == nullptr) continue;
    RenderItem item;
    item.mesh = gpu;
    item.localToWorld = mr->GetTransform().LocalToWorldMatrix();
    item.layer = mr->GetGameObject().Layer();
    Bounds b = mr->GetBounds();
    item.worldMin = b.Min();
    item.worldMax = b.Max();
    const auto& materials = mr->SharedMaterials();
    const auto& subMeshes = mesh.SubMeshes();
    for (std::size_t i = 0; i < subMeshes.size(); ++i) {
      const Material* material = &DefaultMaterial();
      if (!materials.empty()) {
        // Sub-meshes beyond the material list reuse its last entry: three sub-meshes with two
        // materials take 0, 1, 1. An empty slot falls back to the default material.
        const MaterialPtr& m = materials[std::min(i, materials.size() - 1)];
        if (m) material = m.get();
      }
      // Negative values become 0 first; cast directly, -1 would turn into 4294967295.
      item.draws.push_back({static_cast<std::uint32_t>(std::max(0, subMeshes[i].IndexStart)),
                            static_cast<std::uint32_t>(std::max(0, subMeshes[i].IndexCount)),
                            material});
    }
    items.push_back(std::move(item));
    owners.push_back(mr);
  }

  // Both calls append an owner with each item, so the indices stay matched.
  GatherParticles(items, owners);
  GatherLines(items, owners);

  std::vector<scene::Ref<Camera>> cameras;
  for (const auto& cam : world_.FindObjectsOfType<Camera>()) {
    if (cam->Enabled()) cameras.push_back(cam);
  }
  // Lower depths are drawn first and so end up beneath higher ones. The stable sort keeps cameras
  // of equal depth in the order they were found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const auto& a, const auto& b) { return a->Depth() < b->Depth(); });

  const RenderSettings& settings = RenderSettings::Active();
  DirectionalLight sun = SunOf(world_);
  std::vector<bool> seen(items.size(), false), seenByCamera;
  if (cameras.empty()) {
    // Nothing renders: the screen shows black rather than the previous frame.
    CameraView blank;
    blank.background = Color::Black();
    blank.projection.SetScreenSize(backend_.Width(), backend_.Height());
    renderer_.RenderView(blank, {}, sun, settings);
  }
  for (const auto& cam : cameras) {
    const std::vector<ImageEffect*> effects = EffectsOf(*cam);
    if (effects.empty()) {
      renderer_.RenderView(cam->View(), items, sun, settings, &seenByCamera);
    } else {
      RenderThroughEffects(cam->View(), effects, items, sun, settings, seenByCamera);
    }
    // An item counts as seen when at least one camera saw it. This relies on RenderView leaving
    // one flag per item in seenByCamera.
    for (std::size_t i = 0; i < seen.size(); ++i) seen[i] = seen[i] || seenByCamera[i];
  }

  renderer_.RenderOverlays(world_);

  // Visibility changes, after all drawing: listeners may change the world.
  std::vector<scene::Ref<Renderer>> nowVisible;
  // Compares handles rather than objects, so the lookup needs no live renderer.
  std::unordered_set<const scene::ObjectHandle*> nowSet;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    if (!seen[i]) continue;
    nowVisible.push_back(owners[i]);
    nowSet.insert(owners[i].Handle().get());
  }
  // Renderers that dropped out of view are told first, then those in view. Each reference is
  // tested right before its call, because an earlier listener may have destroyed the object. A
  // renderer seen in both frames gets SetVisible(true) again.
  for (const auto& was : visible_) {
    if (was && !nowSet.contains(was.Handle().get())) was->SetVisible(false);
  }
  for (const auto& now : nowVisible) {
    if (now) now->SetVisible(true);
  }
  // Replaced after both loops, since the first one still needs the previous frame's list.
  visible_ = std::move(nowVisible);

  graphics_.EndFrame();
  ++totals_.frames;
  // Read after the overlays are drawn, so that their draw calls are in the totals.
  totals_.drawCalls += renderer_.Stats().drawCalls;
  totals_.triangles += renderer_.Stats().triangles;
  totals_.uiDrawCalls += renderer_.Stats().uiDrawCalls;
}

// Adds one instanced item per enabled particle renderer that has live particles. Buffers in
// particleInstances_ are kept between frames, and the vector grows but never shrinks here, so
// their capacity is reused.
void RenderSystem::GatherParticles(std::vector<RenderItem>& items,
                                   std::vector<scene::Ref<Renderer>>& owners) {
  std::vector<scene::Ref<ParticleSystemRenderer>> renderers;
  for (const auto& pr : world_.FindObjectsOfType<ParticleSystemRenderer>()) {
    if (pr->Enabled()) renderers.push_back(pr);
  }
  // Sized before any item borrows a buffer, so no buffer moves afterwards.
  if (particleInstances_.size() < renderers.size()) particleInstances_.resize(renderers.size());
  Mesh& cube = ParticleSystemRenderer::UnitCube();
  const GpuMesh* gpu = renderer_.Prepare(cube);
  if (gpu == nullptr) return;
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    std::vector<MeshInstance>& instances = particleInstances_[i];
    const Bounds b = renderers[i]->BuildInstances(instances);
    // An empty system adds neither item nor owner, so it counts as not visible this frame.
    if (instances.empty()) continue;
    RenderItem item;
    item.mesh = gpu;
    item.layer = renderers[i]->GetGameObject().Layer();
    item.worldMin = b.Min();
    item.worldMax = b.Max();
    const MaterialPtr& material = renderers[i]->SharedMaterial();
    // One draw over the whole cube; localToWorld keeps its default because the instances carry
    // world positions.
    item.draws.push_back({0, static_cast<std::uint32_t>(cube.Indices().size()),
                          material ? material.get() : &DefaultMaterial()});
    // The item refers to the buffer in particleInstances_, which must not be changed until the
    // cameras have drawn.
    item.instances = instances;
    items.push_back(std::move(item));
    owners.push_back(renderers[i]);
  }
}

// Adds one item per enabled line, with a single draw over its whole ribbon.
void RenderSystem::GatherLines(std::vector<RenderItem>& items,
                               std::vector<scene::Ref<Renderer>>& owners) {
  for (const auto& line : world_.FindObjectsOfType<LineRenderer>()) {
    if (!line->Enabled()) continue;
    Mesh& mesh = line->RibbonMesh();
    // Checked before Prepare, so a line without triangles costs no upload.
    if (mesh.Indices().empty()) continue;
    const GpuMesh* gpu = renderer_.Prepare(mesh);
    if (gpu == nullptr) continue;
    RenderItem item;
    item.mesh = gpu;
    item.localToWorld = line->GetTransform().LocalToWorldMatrix();
    item.layer = line->GetGameObject().Layer();
    const Bounds b = line->GetBounds();
    item.worldMin = b.Min();
    item.worldMax = b.Max();
    const MaterialPtr& material = line->SharedMaterial();
    item.draws.push_back({0, static_cast<std::uint32_t>(mesh.Indices().size()),
                          material ? material.get() : &DefaultMaterial()});
    items.push_back(std::move(item));
    owners.push_back(line);
  }
}

// Reads back what the backend holds at the time of the call, so it shows a frame only after
// RenderFrame has run.
Image RenderSystem::Capture() {
  return backend_.ReadPixels();
}

}  // namespace engine::render
