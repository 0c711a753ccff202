/*
 * Answers device questions through one process-wide backend pointer, which is not owned, with
 * fixed answers while none is set.
 */
#include "engine/render/system_info.h"

namespace engine::render {

namespace {

const RenderBackend*& Device() {
  static const RenderBackend* device = nullptr;
  return device;
}

}  // namespace

std::string SystemInfo::GraphicsDeviceName() {
  return Device() ? Device()->DeviceName() : "null";
}

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
  return Device() ? Device()->SupportsRenderTextureFormat(format)
                  : format != RenderTextureFormat::ARGBHalf;
}

void SystemInfo::SetDevice(const RenderBackend* backend) {
  Device() = backend;
}

// Clears the pointer only if it still names this backend, so a late call cannot drop a newer one.
void SystemInfo::ForgetDevice(const RenderBackend* backend) {
  if (Device() == backend) Device() = nullptr;
}

}  // namespace engine::render
