/*
 * Picks a render backend, window or null, and ties it to the world's frame through two hooks. The
 * input hook pumps platform events, passes size, focus and pause changes on, then updates the
 * input system; the present hook hands the finished frame to the backend. The backend has to be
 * chosen before the render system is built, since that keeps working on it. Screenshots come from
 * the running renderer, or in headless runs from a temporary one with its own backend.
 */
#include "app/presentation.h"

#include <cstdio>
#include <stdexcept>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input.h"
#include "engine/render/backend.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/scene/application.h"
#include "engine/scene/log.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace tarnwell::app {

// Members are destroyed in reverse order: the hooks first, then the render system, then the input
// and the backends they work with. Keep new members that use a backend below it.
struct Presentation::Impl {
  engine::scene::World& world;
  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::RenderBackend> offscreen;
  // Not owned: points at offscreen, or at the backend inside window.
  engine::render::RenderBackend* backend = nullptr;
  std::unique_ptr<engine::input::SdlInput> sdl;
  std::unique_ptr<engine::render::RenderSystem> render;
  engine::scene::PhaseRegistration inputHook, presentHook;
  bool headless = false;
  bool quit = false;

  explicit Impl(engine::scene::World& w) : world(w) {}

  // Headless frames are counted, not drawn: nobody looks at them. Only a screenshot draws.
  void OpenHeadless() {
    headless = true;
    offscreen = engine::render::CreateNullBackend(kWidth, kHeight);
    backend = offscreen.get();
  }

  // The picture of the world as it stands now, drawn offscreen by a renderer of its own.
  engine::render::Image DrawPictureOffscreen(const std::filesystem::path& file) {
    // Declared before the renderer that uses it, so it is destroyed after it. Both live only for
    // this one picture; the running null backend is left as it is.
    std::unique_ptr<engine::render::RenderBackend> gl;
    try {
      gl = engine::render::CreateOffscreenBackend(kWidth, kHeight);
    } catch (const std::exception& e) {
      throw std::runtime_error("cannot write screenshot '" + file.string() +
                               "': no OpenGL (" + e.what() + ")");
    }
    engine::render::RenderSystem picture(world, *gl);
    picture.RenderFrame();
    return picture.Capture();
  }

  void OpenWindow() {
    try {
      window = engine::render::Window::Open("Tarnwell", kWidth, kHeight);
      // The main loop paces frames itself; vertical sync on top would halve the rate.
      window->SetVSync(false);
      // If a later step throws, this pointer refers to a window that the handler destroys;
      // OpenHeadless then replaces it. That also sets the headless flag, so screenshots take the
      // offscreen path after a fallback.
      backend = &window->Backend();
      sdl = std::make_unique<engine::input::SdlInput>(engine::input::InputSystem::Default());
      sdl->SetScreenSize(backend->Width(), backend->Height());
    } catch (const std::exception& e) {
      engine::scene::LogWarning(std::string(e.what()) + "; frames are counted, not drawn");
      window.reset();
      sdl.reset();
      OpenHeadless();
    }
  }

  void Input() {
    auto& input = engine::input::InputSystem::Default();
    // Headless runs have no SDL input, but the update below still runs, so scripted presses work
    // there too.
    if (sdl) {
      engine::input::PlatformEvents events = sdl->Pump();
      if (events.resized && window) {
        window->SyncSize();
        sdl->SetScreenSize(backend->Width(), backend->Height());
      }
      // Latched: once set, a quit request is not cleared by later frames.
      quit = quit || events.quitRequested;
      auto& ui = engine::ui::UISystem::For(world);
      if (events.focusChanged) {
        ui.SetApplicationFocused(events.focused);
        engine::scene::Application::NotifyFocusChanged(events.focused);
      }
      if (events.pauseChanged) ui.SetApplicationPaused(events.paused);
    }
    // Comes after the pump, so events of this frame are part of the update, and before the Escape
    // test, which asks about this frame's presses.
    input.Update();
    if (input.WasPressedThisFrame(engine::input::paths::kKeyboardEscape)) quit = true;
  }
};

Presentation::Presentation(engine::scene::World& world, bool headless)
    : impl_(std::make_unique<Impl>(world)) {
  // A desktop has no touch screen: dragging with the left button works the on-screen stick.
  engine::input::InputSystem::Default().SetMouseAsTouch(true);
  if (headless) {
    impl_->OpenHeadless();
  } else {
    impl_->OpenWindow();
  }
  engine::render::Screen::SetSize(impl_->backend->Width(), impl_->backend->Height());
  impl_->render = std::make_unique<engine::render::RenderSystem>(world, *impl_->backend);
  // The hooks capture the Impl pointer, which stays the same for as long as this object lives.
  Impl* impl = impl_.get();
  impl_->inputHook = world.Loop().Add(engine::scene::Phase::Input, "Presentation.Input",
                                      [impl] { impl->Input(); });
  // After the render system's own hook (order 0).
  impl_->presentHook = world.Loop().Add(
      engine::scene::Phase::Render, "Presentation.Present", [impl] { impl->backend->Present(); },
      100);
}

Presentation::~Presentation() = default;

bool Presentation::QuitRequested() const {
  return impl_->quit;
}

void Presentation::WriteScreenshot(const std::filesystem::path& file) {
  // Applies to headless runs as well, although their picture is drawn afresh.
  if (impl_->render->Totals().frames == 0) {
    throw std::runtime_error("cannot write screenshot '" + file.string() +
                             "': no frame was rendered");
  }
  // The flag tells which renderer can deliver pixels: the null backend only counts, so its picture
  // has to be drawn now.
  const engine::render::Image picture =
      impl_->headless ? impl_->DrawPictureOffscreen(file) : impl_->render->Capture();
  engine::render::WritePng(picture, file.string());
}

std::string Presentation::SummaryLine() const {
  // Totals give the averages over the run, LastFrame the figures of the latest frame alone.
  const engine::render::RenderTotals& t = impl_->render->Totals();
  const engine::render::FrameStats& last = impl_->render->LastFrame();
  char buf[512];
  std::snprintf(
      buf, sizeof buf,
      "tarnwell: render %s, %.1f draw calls and %.0f triangles per frame, "
      "%.1f UI draw calls per frame "
      "(last frame: %d draw calls, %lld triangles, %d renderers culled, %d UI draw calls)",
      impl_->backend->Name().c_str(), t.DrawCallsPerFrame(), t.TrianglesPerFrame(),
      t.UiDrawCallsPerFrame(), last.drawCalls, static_cast<long long>(last.triangles),
      last.culledRenderers, last.uiDrawCalls);
  return buf;
}

}  // namespace tarnwell::app
