#pragma once

namespace engine::render {

// The size of the screen the game draws to, in pixels. There is one screen per process; the
// render system keeps it equal to its backend's size every frame.
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace engine::render
