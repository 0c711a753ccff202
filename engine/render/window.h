#pragma once

#include <memory>
#include <string>

namespace engine::render {

class RenderBackend;

// A desktop window with an OpenGL 3.3 core context; its backend draws into it. Events are
// pumped by engine/input, which also reports closing and resizing.
class Window {
 public:
  // Throws std::runtime_error saying why when no window can be opened (no display, no GL 3.3).
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  RenderBackend& Backend();
  // Re-reads the drawable size after the window was resized.
  void SyncSize();
  void SetVSync(bool on);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Whether a display for windows is there at all (a desktop session or an X server).
bool HasDisplay();

}  // namespace engine::render
