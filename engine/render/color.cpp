/*
 * Converts colours between RGB and HSV, with hue as a fraction of a full turn split into six
 * sectors.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float mx = std::max({rgb.r, rgb.g, rgb.b});
  const float mn = std::min({rgb.r, rgb.g, rgb.b});
  const float d = mx - mn;
  v = mx;
  s = mx > 0.0f ? d / mx : 0.0f;
  // A grey has no hue, so it gets 0, which also avoids dividing by zero below.
  if (d <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sector;
  if (mx == rgb.r) {
    sector = (rgb.g - rgb.b) / d;
  } else if (mx == rgb.g) {
    sector = 2.0f + (rgb.b - rgb.r) / d;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / d;
  }
  h = sector / 6.0f;
  // (1, 0, 0.5) gives sector -0.5 and h -0.083, wrapped here to 0.917.
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
  h -= std::floor(h);
  const float sector = h * 6.0f;
  // The remainder matters when rounding leaves h at exactly 1: sector 6 becomes 0, red again.
  const int i = static_cast<int>(sector) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

}  // namespace engine::render
