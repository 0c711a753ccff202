#include "engine/render/screen.h"

#include <algorithm>

namespace engine::render {

namespace {
struct Size {
  int width = 1280;
  int height = 720;
};
Size& Current() {
  static Size size;
  return size;
}
}  // namespace

int Screen::Width() {
  return Current().width;
}
int Screen::Height() {
  return Current().height;
}
void Screen::SetSize(int width, int height) {
  Current().width = std::max(1, width);
  Current().height = std::max(1, height);
}

}  // namespace engine::render
