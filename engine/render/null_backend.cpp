#include <memory>

#include "engine/render/backend.h"
#include "engine/render/texture.h"

namespace engine::render {

namespace {

class NullMesh final : public GpuMesh {
 public:
  explicit NullMesh(std::uint32_t count) : count_(count) {}
  std::uint32_t IndexCount() const override { return count_; }

 private:
  std::uint32_t count_;
};

class NullBackend final : public RenderBackend {
 public:
  NullBackend(int width, int height) : width_(width), height_(height) {}

  std::string Name() const override { return "null"; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Resize(int width, int height) override {
    width_ = width;
    height_ = height;
  }
  std::unique_ptr<GpuMesh> UploadMesh(const MeshGeometry& geometry) override {
    return std::make_unique<NullMesh>(static_cast<std::uint32_t>(geometry.indices.size()));
  }
  void BeginView(const ViewSetup& view, const RenderSettings&) override {
    if (view.clearColor) background_ = view.background;
  }
  void Draw(const DrawCommand&) override {}
  void DrawInstanced(const InstancedDrawCommand&) override {}
  std::unique_ptr<GpuTexture> CreateTexture(const Image&) override {
    return std::make_unique<GpuTexture>();
  }
  void UpdateTexture(GpuTexture&, const Image&, const RectInt&) override {}
  void Draw2D(const DrawList2D&, std::span<const GpuTexture* const>, const glm::mat4&,
              bool) override {}
  Image ReadPixels() override {
    Image image(width_, height_);
    image.Fill(background_);
    return image;
  }
  void Present() override {}

 private:
  int width_;
  int height_;
  Color background_ = Color::Black();
};

}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend(int width, int height) {
  return std::make_unique<NullBackend>(width, height);
}

}  // namespace engine::render
