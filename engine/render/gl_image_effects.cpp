/*
 * Makes off-screen render targets and runs full-screen passes between them for the GL backend.
 * Framebuffer tells the backend whether to draw into the current target or the screen. Blit
 * samples one target into another, or into the screen, either as a plain copy or as one direction
 * of a blur. Targets share an alive flag with GlImageEffects, so they may be destroyed after it.
 * The context must be current throughout.
 */
#include "engine/render/gl_image_effects.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/vec2.hpp>

#include "engine/render/gl_backend.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace engine::render {

namespace {

// One triangle over the whole target, from the vertex number alone.
constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 v_uv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// u_source keeps its default 0 here and in the blur, matching the texture unit Blit binds.
constexpr const char* kCopyFragment = R"(#version 330 core
uniform sampler2D u_source;
in vec2 v_uv;
out vec4 o_color;
void main() { o_color = texture(u_source, v_uv); }
)";

// Nine taps of a Gaussian along u_step (texels of the source times the blur scale).
constexpr const char* kBlurFragment = R"(#version 330 core
uniform sampler2D u_source;
uniform vec2 u_step;
in vec2 v_uv;
out vec4 o_color;
void main() {
  const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
  vec4 c = texture(u_source, v_uv) * w[0];
  for (int i = 1; i < 5; ++i) {
    c += texture(u_source, v_uv + u_step * float(i)) * w[i];
    c += texture(u_source, v_uv - u_step * float(i)) * w[i];
  }
  o_color = c;
}
)";

// A colour texture in its own framebuffer, with an optional depth buffer. Creating one leaves its
// framebuffer bound.
class GlRenderTarget final : public GpuRenderTarget {
 public:
  GlRenderTarget(std::shared_ptr<bool> alive, const RenderTextureDescriptor& d, FilterMode filter)
      : GpuRenderTarget(d, filter), alive_(std::move(alive)) {
    const bool half = d.colorFormat == RenderTextureFormat::ARGBHalf;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA8, d.width, d.height, 0, GL_RGBA,
                 half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // Only Bilinear smooths; other filter modes sample the nearest texel.
    const GLint f = filter == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // The bit count only decides whether there is a depth buffer; its storage is 24-bit whatever
    // the number.
    if (d.depthBufferBits > 0) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, d.width, d.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
  }
  ~GlRenderTarget() override {
    if (!*alive_) return;  // the context is gone, and its objects with it
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  }
  GLuint fbo() const { return fbo_; }
  GLuint texture() const { return texture_; }

 private:
  std::shared_ptr<bool> alive_;
  GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
};

}  // namespace

GlImageEffects::GlImageEffects() {
  copyProgram_ = LinkGlProgram(kFullScreenVertex, kCopyFragment);
  blurProgram_ = LinkGlProgram(kFullScreenVertex, kBlurFragment);
  blurStep_ = glGetUniformLocation(blurProgram_, "u_step");
  // Left without attributes, as the vertex shader works from gl_VertexID; the core profile still
  // requires a bound vertex array to draw.
  glGenVertexArrays(1, &vao_);
}

// Clearing the flag makes targets destroyed later skip their GL deletes.
GlImageEffects::~GlImageEffects() {
  *alive_ = false;
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(copyProgram_);
  glDeleteProgram(blurProgram_);
}

std::unique_ptr<GpuRenderTarget> GlImageEffects::CreateRenderTarget(
    const RenderTextureDescriptor& descriptor, FilterMode filter) {
  RenderTextureDescriptor d = descriptor;
  // Sizes of zero or less become 1, so a target has at least one pixel.
  d.width = std::max(1, d.width);
  d.height = std::max(1, d.height);
  return std::make_unique<GlRenderTarget>(alive_, d, filter);
}

unsigned GlImageEffects::Framebuffer(unsigned screen) const {
  const auto* target = dynamic_cast<const GlRenderTarget*>(target_);
  return target ? target->fbo() : screen;
}

void GlImageEffects::Blit(const GpuRenderTarget& source, GpuRenderTarget* destination,
                          const Material* material, int pass, unsigned screen, int screenWidth,
                          int screenHeight) {
  const auto* from = dynamic_cast<const GlRenderTarget*>(&source);
  if (from == nullptr) return;
  // A null destination, or one that is not a GL target, means the screen.
  const auto* to = dynamic_cast<const GlRenderTarget*>(destination);
  glBindFramebuffer(GL_FRAMEBUFFER, to ? to->fbo() : screen);
  glViewport(0, 0, to ? to->Descriptor().width : screenWidth,
             to ? to->Descriptor().height : screenHeight);
  // The triangle has to cover every pixel, so state left by earlier draws that could reject or
  // blend it is turned off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  // Other shaders and other pass numbers fall back to the plain copy.
  const bool blur = material != nullptr && material->Shader() == Shader::kSeparableBlur &&
                    (pass == 0 || pass == 1);
  glUseProgram(blur ? blurProgram_ : copyProgram_);
  if (blur) {
    const RenderTextureDescriptor& d = source.Descriptor();
    // Dividing by the source size turns texels into texture coordinates: a scale of 1 on a
    // 512-wide source steps 1/512 per tap. Pass 0 blurs along x and pass 1 along y, so a full blur
    // takes two Blits.
    const glm::vec2 step = pass == 0 ? glm::vec2(material->GetFloat("_BlurScaleH") / d.width, 0)
                                     : glm::vec2(0, material->GetFloat("_BlurScaleV") / d.height);
    glUniform2f(blurStep_, step.x, step.y);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, from->texture());
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Only the depth test is restored; BeginView and Draw2D set culling and blending themselves.
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::render
