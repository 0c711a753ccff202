/*
 * Holds one screen size for the process, 1280 by 720 until SetSize first runs; either side can be
 * 0, so check before dividing by it.
 */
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
  Current().width = std::max(0, width);  // 0 while minimised
  Current().height = std::max(0, height);
}

}  // namespace engine::render
