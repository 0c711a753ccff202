#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.h"
#include "engine/render/image.h"
#include "engine/render/projection.h"

namespace engine::render {

class DrawList2D;
class GpuTexture;
class Material;
struct RenderSettings;

// Borrowed vertex and index data of one mesh, in the mesh's local space. Normals and colours
// may be empty: flat normals and white are used then.
struct MeshGeometry {
  std::span<const glm::vec3> positions;
  std::span<const glm::vec3> normals;
  std::span<const glm::vec4> colors;
  std::span<const std::uint32_t> indices;
};

// A mesh living in the backend (vertex and index buffers on the GPU, or nothing at all).
class GpuMesh {
 public:
  virtual ~GpuMesh() = default;
  virtual std::uint32_t IndexCount() const = 0;
};

// The one directional light of a view; colour already multiplied by intensity.
struct DirectionalLight {
  bool enabled = false;
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, world space
  Color color = Color::White();
  float intensity = 1.0f;
};

// Everything a view needs before its draws.
struct ViewSetup {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  RectInt viewport;
  bool clearColor = true;
  bool clearDepth = true;
  Color background = Color::Black();
  DirectionalLight light;
};

struct DrawCommand {
  const GpuMesh* mesh = nullptr;
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
  glm::mat4 model{1.0f};
  const Material* material = nullptr;
};

// One copy of an instanced mesh: scaled per axis, turned (Euler degrees applied z, then x, then
// y), then moved, all inside the draw's model matrix; its colour multiplies the vertex colours.
struct MeshInstance {
  glm::vec3 position{0.0f};
  glm::vec3 size{1.0f};
  glm::vec3 rotation{0.0f};
  glm::u8vec4 color{255, 255, 255, 255};
};

// Many copies of one sub-mesh with one material in a single draw call.
struct InstancedDrawCommand {
  const GpuMesh* mesh = nullptr;
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
  glm::mat4 model{1.0f};
  const Material* material = nullptr;
  std::span<const MeshInstance> instances;
};

// Colour formats of render targets. Default is the one the backend prefers for the screen.
enum class RenderTextureFormat { Default = 0, ARGB32 = 1, ARGBHalf = 2 };
enum class FilterMode { Point = 0, Bilinear = 1 };

struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
  int depthBufferBits = 24;
  int msaaSamples = 1;
  friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

// An image in the backend that views draw into and blits read from.
class GpuRenderTarget {
 public:
  GpuRenderTarget(const RenderTextureDescriptor& descriptor, FilterMode filter)
      : descriptor_(descriptor), filter_(filter) {}
  virtual ~GpuRenderTarget() = default;
  const RenderTextureDescriptor& Descriptor() const { return descriptor_; }
  FilterMode Filter() const { return filter_; }

 private:
  RenderTextureDescriptor descriptor_;
  FilterMode filter_;
};

// The drawing interface the renderer stands on: OpenGL, or nothing at all for tests.
class RenderBackend {
 public:
  RenderBackend();
  virtual ~RenderBackend() = default;
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  // Unique among all backends of the process, so GPU copies cached on meshes can tell which
  // backend made them.
  std::uint64_t Serial() const { return serial_; }

  virtual std::string Name() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Follows a resized window; offscreen targets are reallocated.
  virtual void Resize(int width, int height) = 0;

  virtual std::unique_ptr<GpuMesh> UploadMesh(const MeshGeometry& geometry) = 0;
  virtual void BeginView(const ViewSetup& view, const RenderSettings& settings) = 0;
  virtual void Draw(const DrawCommand& command) = 0;
  // Draws every instance of the command in one call, lit and fogged like Draw.
  virtual void DrawInstanced(const InstancedDrawCommand& command) = 0;
  // 2D batches (the UI): RGBA8 textures with region updates, and alpha-blended triangle lists
  // drawn one call per command, with the command's texture (null: white) and clip rectangle.
  virtual std::unique_ptr<GpuTexture> CreateTexture(const Image& image) = 0;
  virtual void UpdateTexture(GpuTexture& texture, const Image& image, const RectInt& region) = 0;
  virtual void Draw2D(const DrawList2D& list, std::span<const GpuTexture* const> textures,
                      const glm::mat4& viewProjection, bool depthTest) = 0;
  // Reads the current frame back (for screenshots), before Present.
  virtual Image ReadPixels() = 0;
  // Shows the frame on a window; nothing offscreen.
  virtual void Present() = 0;

  // Image effects. The graphics device's own name (the GL renderer string).
  virtual std::string DeviceName() const { return Name(); }
  virtual bool SupportsRenderTextureFormat(RenderTextureFormat format) const {
    return format != RenderTextureFormat::ARGBHalf;
  }
  // Sizes below 1 are taken as 1.
  virtual std::unique_ptr<GpuRenderTarget> CreateRenderTarget(
      const RenderTextureDescriptor& descriptor, FilterMode filter);
  // Where the following views draw: a target, or the screen (null).
  virtual void SetRenderTarget(GpuRenderTarget* target) { (void)target; }
  // Draws `source` stretched over `destination` (null: the screen) with a pass of the material's
  // shader, or copies it without a material.
  virtual void Blit(const GpuRenderTarget& source, GpuRenderTarget* destination,
                    const Material* material, int pass) {
    (void)source, (void)destination, (void)material, (void)pass;
  }

 private:
  std::uint64_t serial_;
};

// What a null backend was asked to do with render targets, for tests; the device facts it
// answers with are set here too.
struct NullBackendRecord {
  struct BlitCall {
    RenderTextureDescriptor source;
    std::optional<RenderTextureDescriptor> destination;  // none: the screen
    FilterMode destinationFilter = FilterMode::Point;
    std::string shader;  // empty: a plain copy
    int pass = -1;
    std::map<std::string, float> floats;  // the material's floats at the time
  };
  std::string deviceName = "null";
  bool halfFloatTargets = true;
  std::vector<RenderTextureDescriptor> targetsMade;
  std::vector<BlitCall> blits;
  int viewsIntoTargets = 0;
};

// A backend that draws nothing: counts stay exact, pixels are the last clear colour. With a
// record it keeps what it was asked to do with render targets.
std::unique_ptr<RenderBackend> CreateNullBackend(int width, int height,
                                                 std::shared_ptr<NullBackendRecord> record = {});

// Offscreen OpenGL through EGL's surfaceless platform; needs no display. Throws
// std::runtime_error saying what failed when no context can be made.
std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height);

}  // namespace engine::render
