#pragma once

#include <vector>

#include <glm/vec4.hpp>

namespace engine::fx {

// A colour at a time in [0, 1]; its alpha is not used (alpha comes from the alpha keys).
struct GradientColorKey {
  glm::vec4 color{1.0f};
  float time = 0.0f;
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Colour and alpha keys blended linearly between neighbours, held flat before the first key and
// after the last. Without colour keys it is white; without alpha keys opaque.
class Gradient {
 public:
  // Keys are kept sorted by time.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  glm::vec4 Evaluate(float time) const;

  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine::fx
