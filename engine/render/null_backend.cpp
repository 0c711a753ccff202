/*
 * Stands in for a graphics device: uploads keep just an index count, draws do nothing and
 * ReadPixels returns one flat colour. The optional record is shared with the creator and works
 * both ways: the device name and half-float support are read from it, while render targets made,
 * blits and views into targets are written to it. Without a record the backend answers with
 * defaults and logs nothing.
 */
#include <memory>

#include "engine/render/backend.h"
#include "engine/render/material.h"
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
  NullBackend(int width, int height, std::shared_ptr<NullBackendRecord> record)
      : width_(width), height_(height), record_(std::move(record)) {}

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
    // A view into a target is counted but leaves background_ alone, so ReadPixels goes on showing
    // the colour last cleared on the screen.
    if (target_ != nullptr) {
      if (record_) ++record_->viewsIntoTargets;
      return;
    }
    // A view that does not clear keeps the earlier colour, as drawing over an existing picture
    // would.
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

  std::string DeviceName() const override { return record_ ? record_->deviceName : "null"; }
  bool SupportsRenderTextureFormat(RenderTextureFormat format) const override {
    // ARGBHalf is refused just when a record exists and its halfFloatTargets is false; other
    // formats, and a backend without a record, get true.
    return format != RenderTextureFormat::ARGBHalf || !record_ || record_->halfFloatTargets;
  }
  std::unique_ptr<GpuRenderTarget> CreateRenderTarget(const RenderTextureDescriptor& descriptor,
                                                      FilterMode filter) override {
    // The qualified call runs the base class version; an unqualified one would call this override
    // again without end. The descriptor recorded is read back from the finished target, not copied
    // from the argument.
    auto target = RenderBackend::CreateRenderTarget(descriptor, filter);
    if (record_) record_->targetsMade.push_back(target->Descriptor());
    return target;
  }
  void SetRenderTarget(GpuRenderTarget* target) override { target_ = target; }
  void Blit(const GpuRenderTarget& source, GpuRenderTarget* destination, const Material* material,
            int pass) override {
    if (!record_) return;
    NullBackendRecord::BlitCall call;
    call.source = source.Descriptor();
    // With a null destination the call keeps its default destination fields.
    if (destination != nullptr) {
      call.destination = destination->Descriptor();
      call.destinationFilter = destination->Filter();
    }
    if (material != nullptr) {
      call.shader = material->Shader();
      call.pass = pass;
      for (const auto& [name, value] : material->Properties()) {
        // Properties that hold another type than float are skipped, so floats is not a full copy
        // of the material.
        if (const float* f = std::get_if<float>(&value)) call.floats[name] = *f;
      }
    }
    record_->blits.push_back(std::move(call));
  }

 private:
  int width_;
  int height_;
  std::shared_ptr<NullBackendRecord> record_;
  // Borrowed and only compared with null, never dereferenced; null means that views go to the
  // screen.
  GpuRenderTarget* target_ = nullptr;
  Color background_ = Color::Black();
};

}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend(int width, int height,
                                                 std::shared_ptr<NullBackendRecord> record) {
  return std::make_unique<NullBackend>(width, height, std::move(record));
}

}  // namespace engine::render
