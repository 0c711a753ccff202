#pragma once

#include <string>
#include <string_view>

namespace engine::render {

// Shader facts the engine knows by name.
class Shader {
 public:
  // The two-pass separable blur: pass 0 blurs across by "_BlurScaleH", pass 1 down by
  // "_BlurScaleV" (in texels of the image read).
  static constexpr const char* kSeparableBlur = "Tarnwell/SeparableBlur";

  // A number standing for the property name, the same for the whole run.
  static int PropertyToID(std::string_view name);
  // The name behind an id; empty for an id never given out.
  static const std::string& PropertyName(int id);
  // How many passes the shader has; 0 for a shader the engine does not know.
  static int PassCount(std::string_view shader);
};

}  // namespace engine::render
