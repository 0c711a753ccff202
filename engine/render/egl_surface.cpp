/*
 * Provides an OpenGL surface that needs no window system: a surfaceless EGL display, a context,
 * and a framebuffer with colour and depth-stencil renderbuffers to draw into. The constructor sets
 * these up in that order and throws std::runtime_error when a step fails; CreateOffscreenBackend()
 * hands the finished surface to CreateGlBackend(). Resize() replaces the framebuffer but keeps the
 * context. Release() serves both the destructor and a failed construction.
 */
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/render/gl_backend.h"

namespace engine::render {

namespace {

// eglGetError() reports on the latest EGL call of this thread and resets the state, so this has to
// run directly after the failing call.
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string("render: offscreen OpenGL unavailable: ") + what + " (EGL error " + code + ")";
}

// A GL 3.3 core context without any window or display, drawing into its own framebuffer.
class EglOffscreenSurface final : public GlSurface {
 public:
  EglOffscreenSurface(int width, int height) {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
      throw std::runtime_error(
          "render: offscreen OpenGL unavailable: EGL has no surfaceless platform");
    }
    display_ =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY) throw std::runtime_error(EglError("no surfaceless display"));
    EGLint major = 0, minor = 0;
    if (eglInitialize(display_, &major, &minor) != EGL_TRUE) {
      throw std::runtime_error(EglError("eglInitialize failed"));
    }
    // A constructor that throws does not get its destructor run, so a context or targets already
    // made are released here.
    try {
      CreateContext();
      AllocateTargets(width, height);
    } catch (...) {
      Release();
      throw;
    }
  }

  ~EglOffscreenSurface() override { Release(); }
  EglOffscreenSurface(const EglOffscreenSurface&) = delete;
  EglOffscreenSurface& operator=(const EglOffscreenSurface&) = delete;

  std::string Name() const override { return "offscreen EGL"; }
  void MakeCurrent() override {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  }
  unsigned Framebuffer() const override { return fbo_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Resize(int width, int height) override {
    if (width == width_ && height == height_) return;
    MakeCurrent();
    DeleteTargets();
    AllocateTargets(width, height);
  }
  // There is no window to present to; flushing just sends the queued commands on their way.
  void SwapBuffers() override { glFlush(); }

 private:
  void CreateContext() {
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
      throw std::runtime_error(EglError("desktop OpenGL API not offered"));
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display_, configAttribs, &config, 1, &count);
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    // When no config matches, the context is requested without one; no EGL surface has to fit it,
    // as drawing goes to fbo_.
    context_ = eglCreateContext(display_, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                contextAttribs);
    if (context_ == EGL_NO_CONTEXT) {
      throw std::runtime_error(EglError("no OpenGL 3.3 core context"));
    }
    if (eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) != EGL_TRUE) {
      throw std::runtime_error(EglError("context cannot be made current"));
    }
  }

  void AllocateTargets(int width, int height) {
    // Sizes below 1 become 1, since a zero-sized attachment makes a framebuffer incomplete.
    // Width() and Height() report the adjusted size.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      throw std::runtime_error("render: offscreen framebuffer of " + std::to_string(width_) + "x" +
                               std::to_string(height_) + " is incomplete");
    }
  }

  // Needs the context to be current. Zeroing the names lets it run again, or before any
  // allocation, without a GL call.
  void DeleteTargets() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (colorBuffer_ != 0) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_ != 0) glDeleteRenderbuffers(1, &depthBuffer_);
    fbo_ = colorBuffer_ = depthBuffer_ = 0;
  }

  void Release() {
    // If context creation failed there is nothing to delete. If only making it current failed, the
    // names are still 0, so DeleteTargets() makes no GL call and the context is still destroyed.
    if (context_ != EGL_NO_CONTEXT) {
      MakeCurrent();
      DeleteTargets();
      // A context that is still current is only marked for destruction, so it is unbound first.
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display_, context_);
      context_ = EGL_NO_CONTEXT;
    }
    // The display is the process's one surfaceless display and stays initialised: terminating
    // it would unload the driver under any other surface still using it.
    display_ = EGL_NO_DISPLAY;
  }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  GLuint fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenBackend(int width, int height) {
  return CreateGlBackend(std::make_unique<EglOffscreenSurface>(width, height));
}

}  // namespace engine::render
