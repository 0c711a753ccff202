#pragma once

#include <memory>

#include "engine/render/backend.h"

// Internal to engine/render: the OpenGL 3.3 core backend over a surface that owns the context.
namespace engine::render {

// Where GL draws: a window's default framebuffer or an offscreen one. Owns the GL context.
class GlSurface {
 public:
  virtual ~GlSurface() = default;
  virtual std::string Name() const = 0;
  virtual void MakeCurrent() = 0;
  // The framebuffer object to draw into (0 for a window).
  virtual unsigned Framebuffer() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Resize(int width, int height) = 0;
  virtual void SwapBuffers() = 0;
};

// Makes the GL backend on a surface whose context is current. Throws std::runtime_error when
// the context lacks OpenGL 3.3 or a shader fails to build.
std::unique_ptr<RenderBackend> CreateGlBackend(std::unique_ptr<GlSurface> surface);

// Builds a program of the current context; throws std::runtime_error with the driver's log.
unsigned LinkGlProgram(const char* vertex, const char* fragment);

}  // namespace engine::render
