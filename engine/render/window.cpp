/*
 * Opens an SDL window with an OpenGL context and wraps it as the surface a GL backend draws to.
 * Window::Open builds the surface, hands its ownership to the backend and keeps a plain pointer
 * for size and vsync calls. That pointer is valid only as long as the backend lives. The surface
 * caches its drawable size, which changes only when SyncSize runs.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/render/backend.h"
#include "engine/render/gl_backend.h"

namespace engine::render {

namespace {

std::runtime_error SdlError(const char* what) {
  return std::runtime_error(std::string("render: cannot open a window: ") + what + ": " +
                            SDL_GetError());
}

class SdlWindowSurface final : public GlSurface {
 public:
  // A throwing constructor never reaches the destructor, so each failure after video init calls
  // Release itself.
  SdlWindowSurface(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("video init");
    videoUp_ = true;
    // Attributes apply to windows and contexts created later, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // One window point per drawable pixel, so mouse and touch positions are in frame pixels.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
      Release();
      throw SdlError("window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      Release();
      throw SdlError("OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, hence the MakeCurrent before it.
    SDL_GL_SetSwapInterval(1);
    SyncSize();
  }
  ~SdlWindowSurface() override { Release(); }
  SdlWindowSurface(const SdlWindowSurface&) = delete;
  SdlWindowSurface& operator=(const SdlWindowSurface&) = delete;

  std::string Name() const override { return "window"; }
  void MakeCurrent() override { SDL_GL_MakeCurrent(window_, context_); }
  // Framebuffer 0 is the window's own default framebuffer in OpenGL.
  unsigned Framebuffer() const override { return 0; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // The requested size is ignored: the real window decides, and its drawable size is read back.
  void Resize(int, int) override { SyncSize(); }
  void SwapBuffers() override { SDL_GL_SwapWindow(window_); }

  void SyncSize() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }

 private:
  // Undoes the setup in reverse, context before window before video. It copes with a half-built
  // surface, and resetting the members makes a second call do nothing.
  void Release() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
    videoUp_ = false;
  }

  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace

struct Window::Impl {
  SdlWindowSurface* surface = nullptr;  // owned by the backend
  std::unique_ptr<RenderBackend> backend;
};

// The plain pointer has to be taken before the move, which leaves `surface` empty. The constructor
// is private, so std::make_unique could not call it.
std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
  auto impl = std::make_unique<Impl>();
  auto surface = std::make_unique<SdlWindowSurface>(title, width, height);
  impl->surface = surface.get();
  impl->backend = CreateGlBackend(std::move(surface));
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

RenderBackend& Window::Backend() {
  return *impl_->backend;
}
void Window::SyncSize() {
  impl_->surface->SyncSize();
}
// Makes this window's context current first, since SDL applies the interval to whichever context
// is current, and leaves it current afterwards.
void Window::SetVSync(bool on) {
  impl_->surface->MakeCurrent();
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// Looks only at the environment and opens nothing, so true does not promise that Window::Open
// succeeds. A variable set to an empty string counts as unset.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace engine::render
