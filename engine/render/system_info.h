#pragma once

#include <string>

#include "engine/render/backend.h"

namespace engine::render {

// Facts about the graphics device the game renders with, as the running render system's backend
// gives them (the null backend's before any render system exists).
class SystemInfo {
 public:
  static std::string GraphicsDeviceName();
  static bool SupportsRenderTextureFormat(RenderTextureFormat format);

  // The render system tells which backend draws now, and when it stops.
  static void SetDevice(const RenderBackend* backend);
  static void ForgetDevice(const RenderBackend* backend);
};

}  // namespace engine::render
