#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// What the player sees and touches: a window with its input, or an offscreen picture in
// headless runs. It hooks into the world's frame: platform events and input first, the render
// phase last, then the frame goes to the window.
class Presentation {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  // Opens the window. Headless, frames go through the null backend, which counts draw calls
  // and triangles without drawing; a screenshot is drawn offscreen when asked. A window that
  // cannot open falls back to headless drawing, with a warning.
  Presentation(engine::scene::World& world, bool headless);
  ~Presentation();
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;

  // The window was closed or Escape pressed.
  bool QuitRequested() const;
  // Writes the last rendered frame as PNG (headless: the world as it stands, drawn offscreen).
  // Throws std::runtime_error naming the file, or saying that no OpenGL could be had.
  void WriteScreenshot(const std::filesystem::path& file);
  // "tarnwell: render <backend>, N draw calls and M triangles per frame".
  std::string SummaryLine() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};


}  // namespace tarnwell::app
