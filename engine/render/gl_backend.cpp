/*
 * Draws lit meshes, instanced meshes and textured 2D lists with OpenGL 3.3 core, and handles
 * textures, pixel readback and image effects. A view starts with BeginView, which picks the
 * framebuffer, clears it, sets depth and culling state and fills the view uniforms of both lit
 * programs. Draw relies on the plain lit program still being in use, so DrawInstanced puts it back
 * when done. Draw2D and Blit switch program and state, so mesh drawing needs a new BeginView after
 * them. Meshes and textures share a life flag with the backend, which lets them be destroyed after
 * it.
 */
#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/draw_list_2d.h"
#include "engine/render/gl_image_effects.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace engine::render {

namespace {

// The lit mesh's vertex inputs, uniforms and outputs, shared by the plain and instanced programs.
constexpr const char* kMeshVertexPrelude = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_world;
)";

// The world position goes on to the fragment shader, which measures fog distance from it.
const std::string kVertexShader = std::string(kMeshVertexPrelude) + R"(void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_color = a_color;
  gl_Position = u_viewProjection * world;
}
)";

// Light comes first, then tint, then fog, so fog also covers the tint; alpha is left alone.
// fogFactor gives 1 for no fog and 0 for full fog: linear fog from 10 to 50 at distance 20 gives
// (50 - 20) / 40 = 0.75. The 1e-5 floor prevents a division by zero when start and end are equal.
// In ambient mode 1 a normal with y = 0.5 gets half equator and half sky colour; in other modes
// the sky colour serves for all normals.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
in vec3 v_world;
uniform vec4 u_color;
uniform float u_blendTint;
uniform vec4 u_tintColor;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform int u_ambientMode;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform int u_fogMode;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;
uniform vec3 u_cameraPosition;
out vec4 o_color;

vec3 ambient(vec3 n) {
  if (u_ambientMode == 1) {
    float y = clamp(n.y, -1.0, 1.0);
    return y >= 0.0 ? mix(u_ambientEquator, u_ambientSky, y)
                    : mix(u_ambientEquator, u_ambientGround, -y);
  }
  return u_ambientSky;
}

float fogFactor(float dist) {
  if (u_fogMode == 1) {
    float range = max(u_fogParams.y - u_fogParams.x, 1e-5);
    return clamp((u_fogParams.y - dist) / range, 0.0, 1.0);
  }
  if (u_fogMode == 2) return clamp(exp(-u_fogParams.z * dist), 0.0, 1.0);
  if (u_fogMode == 3) {
    float f = u_fogParams.z * dist;
    return clamp(exp(-f * f), 0.0, 1.0);
  }
  return 1.0;
}

void main() {
  vec3 n = normalize(v_normal);
  vec4 base = v_color * u_color;
  float diffuse = max(dot(n, u_toLight), 0.0);
  vec3 lit = base.rgb * (ambient(n) + u_lightColor * diffuse);
  lit = mix(lit, u_tintColor.rgb, clamp(u_blendTint, 0.0, 1.0));
  lit = mix(u_fogColor, lit, fogFactor(distance(v_world, u_cameraPosition)));
  o_color = vec4(lit, base.a);
}
)";

// Instanced copies of a mesh: each instance scales, turns (Euler radians z, then x, then y) and
// moves the mesh before the model matrix; the fragment shader is the lit one above.
const std::string kInstancedVertexShader = std::string(kMeshVertexPrelude) + R"(
layout(location = 3) in vec3 i_position;
layout(location = 4) in vec3 i_size;
layout(location = 5) in vec3 i_rotation;
layout(location = 6) in vec4 i_color;
vec3 turn(vec3 v) {
  vec3 c = cos(i_rotation), s = sin(i_rotation);
  v = vec3(v.x * c.z - v.y * s.z, v.x * s.z + v.y * c.z, v.z);
  v = vec3(v.x, v.y * c.x - v.z * s.x, v.y * s.x + v.z * c.x);
  return vec3(v.x * c.y + v.z * s.y, v.y, -v.x * s.y + v.z * c.y);
}
void main() {
  vec4 world = u_model * vec4(turn(a_position * i_size) + i_position, 1.0);
  v_world = world.xyz;
  v_normal = u_normalMatrix * turn(a_normal / max(abs(i_size), vec3(1e-6)));
  v_color = a_color * i_color;
  gl_Position = u_viewProjection * world;
}
)";

// What the instanced vertex shader reads per instance; rotation already in radians.
struct InstanceVertex {
  // Nine floats and four bytes make a 40-byte stride. The types and counts here must agree with
  // the Attribute calls in GlInstancing::Draw and with inputs 3 to 6 of the shader.
  float position[3];
  float size[3];
  float rotation[3];
  // Read as a normalized attribute, so 255 arrives in the shader as 1.0.
  std::uint8_t color[4];
};
// There is no model matrix here: positions must already be in the space that Draw2D's
// viewProjection expects.
constexpr const char* kVertexShader2D = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Commands without a texture sample a white one, which leaves the vertex colour unchanged.
// u_texture is not set by this backend and keeps its default 0, the texture unit Draw2D binds to.
constexpr const char* kFragmentShader2D = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  o_color = v_color * texture(u_texture, v_uv);
}
)";

// One interleaved vertex of a lit mesh. GlMesh maps attributes 0, 1 and 2 to these fields, so a
// changed type or count must be matched there, in Interleave and in the shaders.
struct Vertex {
  float position[3];
  float normal[3];
  float color[4];
};

// The caller owns the returned shader. On failure the shader is deleted before the throw, and the
// driver's log is cut to fit the buffer.
GLuint CompileShader(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("render: shader does not compile: ") + log);
  }
  return shader;
}

GLuint LinkProgram(const char* vertex, const char* fragment) {
  GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex);
  GLuint fs = 0;
  try {
    fs = CompileShader(GL_FRAGMENT_SHADER, fragment);
  } catch (...) {
    // The vertex shader already exists when the fragment shader fails, so it has to be freed
    // before the error goes on.
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program, so callers
  // have just the program to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("render: shader program does not link: ") + log);
  }
  return program;
}

// Flat normals from the triangles, for meshes that come without normals.
std::vector<glm::vec3> ComputeNormals(const MeshGeometry& g) {
  // Each triangle adds its unscaled cross product to its three corners. A shared vertex therefore
  // gets an average weighted by triangle area, and only a vertex used by one triangle gets that
  // triangle's exact normal. With clockwise winding in a left-handed frame the result points
  // outward.
  std::vector<glm::vec3> normals(g.positions.size(), glm::vec3(0.0f));
  // Testing i + 2 skips one or two leftover indices and an empty list without unsigned wraparound.
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    std::uint32_t a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
    if (a >= g.positions.size() || b >= g.positions.size() || c >= g.positions.size()) continue;
    glm::vec3 n = glm::cross(g.positions[b] - g.positions[a], g.positions[c] - g.positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    float len = glm::length(n);
    // Vertices in no triangle, or only in ones without area, have a zero sum; they get straight
    // up, since the shader's normalize has no defined result for a zero vector.
    n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  return normals;
}

std::vector<Vertex> Interleave(const MeshGeometry& g) {
  // Declared outside the branch because the span below may point into it until the loop ends.
  std::vector<glm::vec3> computed;
  std::span<const glm::vec3> normals = g.normals;
  // Normals are taken only when there is exactly one per position; otherwise the whole array is
  // computed afresh.
  if (normals.size() != g.positions.size()) {
    computed = ComputeNormals(g);
    normals = computed;
  }
  std::vector<Vertex> out(g.positions.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const glm::vec3& p = g.positions[i];
    const glm::vec3& n = normals[i];
    // Vertices past the end of the colour array are white, which leaves the material colour as it
    // is.
    glm::vec4 c = i < g.colors.size() ? g.colors[i] : glm::vec4(1.0f);
    out[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.x, c.y, c.z, c.w}};
  }
  return out;
}

// Lets meshes outliving the backend skip their GL deletes once the context is gone.
struct ContextLife {
  // ~GlBackend clears this as its last step. The shared pointer keeps it readable for objects that
  // live longer than the backend.
  bool alive = true;
};

// A mesh uploaded once into GPU buffers. Its vertex array remembers the buffers and the layout, so
// a draw only has to bind that. Construction needs the context to be current.
class GlMesh final : public GpuMesh {
 public:
  GlMesh(std::shared_ptr<ContextLife> life, const MeshGeometry& geometry) : life_(std::move(life)) {
    std::vector<Vertex> vertices = Interleave(geometry);
    // Indices past the vertex array would read out of bounds on the GPU: they are dropped
    // with their whole triangle.
    std::vector<std::uint32_t> indices;
    indices.reserve(geometry.indices.size());
    for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
      std::uint32_t a = geometry.indices[i], b = geometry.indices[i + 1],
                    c = geometry.indices[i + 2];
      if (a < vertices.size() && b < vertices.size() && c < vertices.size()) {
        indices.insert(indices.end(), {a, b, c});
      }
    }
    // Counts the indices kept, not those passed in: one bad triangle out of three leaves 6 of 9.
    // Draw and DrawInstanced clamp their ranges to this number.
    count_ = static_cast<std::uint32_t>(indices.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Unbinding here stops a later element buffer bind from changing this mesh's array.
    glBindVertexArray(0);
  }
  ~GlMesh() override {
    // Without its context the GL names mean nothing, and there may be no context to call into.
    if (!life_->alive) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
  }
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  std::uint32_t IndexCount() const override { return count_; }
  GLuint vao() const { return vao_; }

 private:
  std::shared_ptr<ContextLife> life_;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  std::uint32_t count_ = 0;
};

// An RGBA8 texture whose size is fixed at creation; UpdateTexture later rewrites rectangles of it.
class GlTexture final : public GpuTexture {
 public:
  GlTexture(std::shared_ptr<ContextLife> life, const Image& image) : life_(std::move(life)) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL's default minifying filter expects mipmaps. None are uploaded here, so the texture would
    // be incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unpack settings belong to the context, not to the texture, so they are set before the upload
    // rather than taken for granted. A row length of 0 means rows are exactly as long as the image
    // is wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows go up top first, so v = 0 is the picture's top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
  }
  ~GlTexture() override {
    if (life_->alive) glDeleteTextures(1, &id_);
  }
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  GLuint id() const { return id_; }

 private:
  std::shared_ptr<ContextLife> life_;
  GLuint id_ = 0;
};

// Uniform locations of one lit program. A uniform the driver dropped as unused has location -1,
// and GL silently ignores writes to it.
struct Uniforms {
  GLint model, viewProjection, normalMatrix, color, blendTint, tintColor, toLight, lightColor,
      ambientMode, ambientSky, ambientEquator, ambientGround, fogMode, fogColor, fogParams,
      cameraPosition;
};

void SetColor3(GLint location, const Color& c) {
  glUniform3f(location, c.r, c.g, c.b);
}

Uniforms LookUpUniforms(GLuint program) {
  auto loc = [program](const char* n) { return glGetUniformLocation(program, n); };
  // Values are matched to the fields by position, so this list has to keep the order of the
  // Uniforms declaration.
  return Uniforms{loc("u_model"),         loc("u_viewProjection"), loc("u_normalMatrix"),
                  loc("u_color"),         loc("u_blendTint"),      loc("u_tintColor"),
                  loc("u_toLight"),       loc("u_lightColor"),     loc("u_ambientMode"),
                  loc("u_ambientSky"),    loc("u_ambientEquator"), loc("u_ambientGround"),
                  loc("u_fogMode"),       loc("u_fogColor"),       loc("u_fogParams"),
                  loc("u_cameraPosition")};
}

// The view's camera, light, ambient and fog, on the program in use.
void SetViewUniforms(const Uniforms& u, const ViewSetup& view, const RenderSettings& settings) {
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
  // The shader wants the direction towards the light, the reverse of the light's own direction. A
  // zero direction falls back to light from straight above.
  glm::vec3 toLight = -view.light.direction;
  float len = glm::length(toLight);
  toLight = len > 0.0f ? toLight / len : glm::vec3(0.0f, 1.0f, 0.0f);
  glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
  // A disabled light becomes a black one, so the shader needs no switch and only ambient light is
  // left.
  float k = view.light.enabled ? view.light.intensity : 0.0f;
  glUniform3f(u.lightColor, view.light.color.r * k, view.light.color.g * k, view.light.color.b * k);
  int mode = static_cast<int>(settings.ambientMode);
  // The shader knows two cases: the three-colour blend, and one flat colour for the rest.
  glUniform1i(u.ambientMode, mode == static_cast<int>(AmbientMode::Trilight) ? 1 : 0);
  // Skybox ambient is reduced to a single colour here, since its mode reaches the shader as 0 and
  // only u_ambientSky is read.
  Color sky = settings.ambientMode == AmbientMode::Skybox ? settings.AmbientFor(1.0f)
                                                          : settings.ambientSkyColor;
  SetColor3(u.ambientSky, sky);
  SetColor3(u.ambientEquator, settings.ambientEquatorColor);
  SetColor3(u.ambientGround, settings.ambientGroundColor);
  // The enum's number goes straight to the shader, which tests for 1, 2 and 3, so the enum values
  // have to agree with fogFactor. 0 turns fog off.
  glUniform1i(u.fogMode, settings.fog ? static_cast<int>(settings.fogMode) : 0);
  SetColor3(u.fogColor, settings.fogColor);
  // Packed as x = start, y = end, z = density; linear fog reads x and y, the exponential modes
  // read z.
  glUniform3f(u.fogParams, settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity);
}

// The model matrix and the material's "_Color", "_BlendTint" and "_TintColor".
void SetDrawUniforms(const Uniforms& u, const glm::mat4& model, const Material* material) {
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
  // The inverse transpose keeps normals at right angles to surfaces under uneven scale. Scaling x
  // by 2 turns the normal (1, 1, 0) into (0.5, 1, 0), where the model matrix itself would give (2,
  // 1, 0).
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  // These defaults serve draws without a material: white keeps the vertex colour, and a blend of 0
  // leaves the tint out.
  Color color = Color::White(), tint = Color::White();
  float blend = 0.0f;
  if (material != nullptr) {
    color = material->GetColor();
    blend = material->GetFloat("_BlendTint");
    tint = material->FindColor("_TintColor").value_or(Color::White());
  }
  glUniform4f(u.color, color.r, color.g, color.b, color.a);
  glUniform1f(u.blendTint, blend);
  glUniform4f(u.tintColor, tint.r, tint.g, tint.b, tint.a);
}

// The instanced program with its stream of per-instance data; owned by the backend.
class GlInstancing {
 public:
  explicit GlInstancing(std::shared_ptr<ContextLife> life)
      : life_(std::move(life)),
        program_(LinkProgram(kInstancedVertexShader.c_str(), kFragmentShader)),
        u_(LookUpUniforms(program_)) {
    glGenBuffers(1, &buffer_);
  }
  ~GlInstancing() {
    if (!life_->alive) return;
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
  }
  GlInstancing(const GlInstancing&) = delete;
  GlInstancing& operator=(const GlInstancing&) = delete;

  // Uniform values are stored in the program, so these last for every Draw until the next view.
  // This leaves the instanced program in use, and the caller has to bind its own afterwards.
  void BeginView(const ViewSetup& view, const RenderSettings& settings) {
    glUseProgram(program_);
    SetViewUniforms(u_, view, settings);
  }

  // Draws with the mesh's vertex array; leaves no program bound.
  void Draw(GLuint vao, std::uint32_t start, std::uint32_t count,
            const InstancedDrawCommand& command) {
    Upload(command.instances);
    // glUniform calls act on the program in use, so this has to come before SetDrawUniforms.
    glUseProgram(program_);
    SetDrawUniforms(u_, command.model, command.material);
    glBindVertexArray(vao);
    // Each attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the
    // instance buffer must be bound before the Attribute calls.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    Attribute(3, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceVertex, position)));
    Attribute(4, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceVertex, size)));
    Attribute(5, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceVertex, rotation)));
    Attribute(6, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(InstanceVertex, color)));
    // The start is passed to GL as a byte offset into the element buffer: index 6 of 4-byte
    // indices is byte 24.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(start) * 4),
                            static_cast<GLsizei>(command.instances.size()));
    // The mesh's array is shared with plain draws: its instance attributes go off again.
    for (GLuint a = 3; a <= 6; ++a) glDisableVertexAttribArray(a);
    glBindVertexArray(0);
    glUseProgram(0);
  }

 private:
  static void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                        const void* offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, stride, offset);
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(index, 1);
  }

  void Upload(std::span<const MeshInstance> instances) {
    // The staging array is a member so that its memory is reused from one draw to the next.
    staging_.resize(instances.size());
    for (std::size_t i = 0; i < instances.size(); ++i) {
      const MeshInstance& m = instances[i];
      // Instances give their rotation in degrees, while the shader's sin and cos take radians.
      const glm::vec3 r = glm::radians(m.rotation);
      staging_[i] = InstanceVertex{{m.position.x, m.position.y, m.position.z},
                                   {m.size.x, m.size.y, m.size.z},
                                   {r.x, r.y, r.z},
                                   {m.color.r, m.color.g, m.color.b, m.color.a}};
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(InstanceVertex));
    // Orphan the old store so a draw still reading it does not stall this one.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
  }

  std::shared_ptr<ContextLife> life_;
  GLuint program_ = 0;
  // Has to stay declared after program_: initializers run in declaration order, and this one reads
  // program_.
  Uniforms u_{};
  GLuint buffer_ = 0;
  std::vector<InstanceVertex> staging_;
};

// Owns the surface, and through it the context, along with the programs and the shared 2D buffers.
// Its GL calls need that context to be current, and only the constructor and destructor make it
// so.
class GlBackend final : public RenderBackend {
 public:
  explicit GlBackend(std::unique_ptr<GlSurface> surface) : surface_(std::move(surface)) {
    // No GL call works without a current context, and that includes the version query below.
    surface_->MakeCurrent();
    if (epoxy_gl_version() < 33) {
      throw std::runtime_error("render: OpenGL 3.3 core is not available (found " +
                               std::to_string(epoxy_gl_version()) + ")");
    }
    program_ = LinkProgram(kVertexShader.c_str(), kFragmentShader);
    u_ = LookUpUniforms(program_);
    instancing_ = std::make_unique<GlInstancing>(life_);
    program2D_ = LinkProgram(kVertexShader2D, kFragmentShader2D);
    u2DViewProjection_ = glGetUniformLocation(program2D_, "u_viewProjection");
    glGenVertexArrays(1, &vao2D_);
    glGenBuffers(1, &vbo2D_);
    glGenBuffers(1, &ebo2D_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // One opaque white pixel stands in for a missing texture, so Draw2D can use one shader for
    // textured and plain commands.
    Image whiteImage(1, 1);
    std::memcpy(whiteImage.pixels.data(), white, 4);
    white_ = std::make_unique<GlTexture>(life_, whiteImage);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, which must not reach std::string.
    deviceName_ = renderer ? renderer : "unknown GL";
    name_ = surface_->Name() + " (" + deviceName_ + ")";
    effects_ = std::make_unique<GlImageEffects>();
  }

  ~GlBackend() override {
    // Another context may be current by now, and the deletes below would then hit the wrong one.
    // The helpers go while the life flag is still set, because GlInstancing and GlTexture skip
    // their deletes once it is cleared. The surface is a member and so outlives this body.
    surface_->MakeCurrent();
    effects_.reset();
    instancing_.reset();
    white_.reset();
    glDeleteVertexArrays(1, &vao2D_);
    glDeleteBuffers(1, &vbo2D_);
    glDeleteBuffers(1, &ebo2D_);
    glDeleteProgram(program2D_);
    glDeleteProgram(program_);
    life_->alive = false;
  }

  std::string Name() const override { return name_; }
  int Width() const override { return surface_->Width(); }
  int Height() const override { return surface_->Height(); }
  void Resize(int width, int height) override { surface_->Resize(width, height); }

  std::unique_ptr<GpuMesh> UploadMesh(const MeshGeometry& geometry) override {
    return std::make_unique<GlMesh>(life_, geometry);
  }

  void BeginView(const ViewSetup& view, const RenderSettings& settings) override {
    // Draws go to the target chosen with SetRenderTarget, or to the surface when there is none.
    glBindFramebuffer(GL_FRAMEBUFFER, effects_->Framebuffer(surface_->Framebuffer()));
    glViewport(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
    // glClear ignores the viewport but obeys the scissor, so this limits the clear to the view's
    // own rectangle and leaves other views on the same framebuffer alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
    GLbitfield mask = 0;
    if (view.clearColor) {
      glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) {
      // The depth mask also governs glClear: with depth writes off, clearing depth would do
      // nothing.
      glDepthMask(GL_TRUE);
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0) glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Meshes wind their outward faces clockwise as seen from outside in the left-handed frame.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // This binds the instanced program, so it has to run before the plain one is bound; Draw
    // expects program_ to be in use.
    instancing_->BeginView(view, settings);
    glUseProgram(program_);
    SetViewUniforms(u_, view, settings);
  }

  void Draw(const DrawCommand& command) override {
    const auto* mesh = dynamic_cast<const GlMesh*>(command.mesh);
    // A null mesh, or one from another backend, fails the cast and draws nothing.
    if (mesh == nullptr || command.indexCount == 0) return;
    // The range is clamped to the uploaded indices: with 36 indices, start 30 and count 12 draw 6.
    // A start past the end leaves a count of 0, and the subtraction cannot wrap because start is
    // at most IndexCount().
    std::uint32_t start = std::min(command.indexStart, mesh->IndexCount());
    std::uint32_t count = std::min(command.indexCount, mesh->IndexCount() - start);
    if (count == 0) return;
    SetDrawUniforms(u_, command.model, command.material);
    glBindVertexArray(mesh->vao());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(start) * 4));
    glBindVertexArray(0);
  }

  void DrawInstanced(const InstancedDrawCommand& command) override {
    const auto* mesh = dynamic_cast<const GlMesh*>(command.mesh);
    // An empty instance list stops here, so GlInstancing does not upload an empty buffer.
    if (mesh == nullptr || command.indexCount == 0 || command.instances.empty()) return;
    std::uint32_t start = std::min(command.indexStart, mesh->IndexCount());
    std::uint32_t count = std::min(command.indexCount, mesh->IndexCount() - start);
    if (count == 0) return;
    instancing_->Draw(mesh->vao(), start, count, command);
    // GlInstancing::Draw ends with no program bound, and the next plain Draw sets its uniforms
    // without binding one.
    glUseProgram(program_);
  }

  std::unique_ptr<GpuTexture> CreateTexture(const Image& image) override {
    return std::make_unique<GlTexture>(life_, image);
  }

  // Copies the rectangle r of the image to the same place in the texture. The rectangle must lie
  // inside both, as only empty sizes are filtered out.
  void UpdateTexture(GpuTexture& texture, const Image& image, const RectInt& r) override {
    auto* gl = dynamic_cast<GlTexture*>(&texture);
    if (!gl || r.width <= 0 || r.height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, gl->id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Makes GL step by whole image rows while it copies only r.width pixels of each. For a
    // 16-pixel rectangle in a 256-pixel image it reads 64 bytes and then moves on 1024 from row
    // start to row start.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.At(r.x, r.y));
    // Back to the default, since the setting would otherwise apply to later uploads on this
    // context.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }

  void Draw2D(const DrawList2D& list, std::span<const GpuTexture* const> textures,
              const glm::mat4& viewProjection, bool depthTest) override {
    if (list.commands.empty()) return;
    // 2D lists go to the surface itself, even while a render target is set.
    glBindFramebuffer(GL_FRAMEBUFFER, surface_->Framebuffer());
    glViewport(0, 0, surface_->Width(), surface_->Height());
    if (depthTest) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    // 2D may be hidden by depth but does not write it, so overlapping commands blend in list
    // order.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour uses ordinary alpha blending, while alpha adds up as coverage: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75. A single blend function would square the source alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program2D_);
    glUniformMatrix4fv(u2DViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vao2D_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2D_);
    // All commands share one upload of the whole list, and each then draws its own index range.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo2D_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand2D& c = list.commands[i];
      // Textures pair with commands by index. A short span, a null entry or a texture from another
      // backend falls back to white.
      const auto* tex = i < textures.size() ? dynamic_cast<const GlTexture*>(textures[i]) : nullptr;
      glBindTexture(GL_TEXTURE_2D, tex ? tex->id() : white_->id());
      if (c.clip) {
        glEnable(GL_SCISSOR_TEST);
        // The rectangle reaches GL unchanged, so it has to be in framebuffer pixels counted from
        // the bottom left.
        glScissor(c.clipRect.x, c.clipRect.y, c.clipRect.width, c.clipRect.height);
      } else {
        // Turned off explicitly so that the clip of an earlier command does not carry over.
        glDisable(GL_SCISSOR_TEST);
      }
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.indexStart) * 4));
    }
    // The scissor, depth mask and blending are put back because later clears and draws depend on
    // them. Depth test and culling stay as set here until BeginView sets them again.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  Image ReadPixels() override {
    Image image(surface_->Width(), surface_->Height());
    glBindFramebuffer(GL_FRAMEBUFFER, surface_->Framebuffer());
    // Rows are packed without padding, to match the width * 4 row size used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // GL returns the bottom row first and Image keeps the top row first, so rows are copied in
    // reverse: at height 3, row 0 comes from row 2.
    for (int y = 0; y < image.height; ++y) {
      std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                  &bottomUp[static_cast<std::size_t>(image.height - 1 - y) * row], row);
    }
    return image;
  }

  void Present() override { surface_->SwapBuffers(); }

  std::string DeviceName() const override { return deviceName_; }
  // Can accept every format because GlRenderTarget stores ARGBHalf as half floats and anything
  // else as 8-bit RGBA.
  bool SupportsRenderTextureFormat(RenderTextureFormat) const override { return true; }
  std::unique_ptr<GpuRenderTarget> CreateRenderTarget(const RenderTextureDescriptor& descriptor,
                                                      FilterMode filter) override {
    return effects_->CreateRenderTarget(descriptor, filter);
  }
  void SetRenderTarget(GpuRenderTarget* target) override { effects_->SetRenderTarget(target); }
  void Blit(const GpuRenderTarget& source, GpuRenderTarget* destination, const Material* material,
            int pass) override {
    // The surface's framebuffer and size go along for the case where the destination is null.
    effects_->Blit(source, destination, material, pass, surface_->Framebuffer(), Width(), Height());
  }

 private:
  // Declared first and therefore destroyed last, so the context outlives the other members.
  std::unique_ptr<GlSurface> surface_;
  std::shared_ptr<ContextLife> life_ = std::make_shared<ContextLife>();
  GLuint program_ = 0;
  Uniforms u_{};
  std::unique_ptr<GlInstancing> instancing_;
  GLuint program2D_ = 0;
  GLint u2DViewProjection_ = -1;
  GLuint vao2D_ = 0, vbo2D_ = 0, ebo2D_ = 0;
  std::unique_ptr<GlTexture> white_;
  std::string name_;
  std::string deviceName_;
  std::unique_ptr<GlImageEffects> effects_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend(std::unique_ptr<GlSurface> surface) {
  return std::make_unique<GlBackend>(std::move(surface));
}

// Gives other render sources access to LinkProgram, which is private to this one. The caller owns
// the program.
unsigned LinkGlProgram(const char* vertex, const char* fragment) {
  return LinkProgram(vertex, fragment);
}

}  // namespace engine::render
