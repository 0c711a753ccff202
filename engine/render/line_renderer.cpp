/*
 * Turns a polyline into a ribbon of triangles, built on demand. The setters only store their value
 * and set dirty_; RibbonMesh rebuilds the mesh on the next access, and GetBounds goes through it,
 * so both reflect the current points. The mesh stays in the object's local space, and GetBounds
 * converts it to world space. Both methods are const yet may rewrite the cached mesh.
 */
#include "engine/render/line_renderer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/color_json.h"
#include "engine/render/mesh.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace engine::render {

namespace {

// The direction the ribbon widens in at a point with the given tangent.
glm::vec3 Across(const glm::vec3& tangent) {
  // A tangent along +x gives a side along -z, so the ribbon lies flat. A vertical tangent makes
  // this product zero, and the forward axis takes over: +y then gives -x.
  glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), tangent);
  if (glm::dot(side, side) < 1e-12f) side = glm::cross(glm::vec3(0, 0, 1), tangent);
  const float len2 = glm::dot(side, side);
  // Coincident neighbours give a zero tangent and fail both products; the fixed axis avoids
  // dividing by zero.
  return len2 < 1e-12f ? glm::vec3(1, 0, 0) : side / std::sqrt(len2);
}

glm::vec4 Mix(const Color& a, const Color& b, float t) {
  return a.ToVec4() + (b.ToVec4() - a.ToVec4()) * t;
}

}  // namespace

// Leaves mesh_ null and dirty_ true, so the copy builds its own mesh. Sharing the pointer would
// let a rebuild of one line change the other.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Renderer(other),
      positions_(other.positions_),
      startColor_(other.startColor_),
      endColor_(other.endColor_),
      startWidth_(other.startWidth_),
      endWidth_(other.endWidth_) {}

void LineRenderer::DeclareFields(serial::Fields<LineRenderer>& f) {
  f.Add("positions", &LineRenderer::positions_)
      .Add("startColor", &LineRenderer::startColor_)
      .Add("endColor", &LineRenderer::endColor_)
      .Add("startWidth", &LineRenderer::startWidth_)
      .Add("endWidth", &LineRenderer::endWidth_);
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) throw std::invalid_argument("LineRenderer: negative position count");
  // Growing appends points at the local origin and keeps the existing ones; shrinking drops the
  // tail.
  positions_.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
  dirty_ = true;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) {
    throw std::out_of_range("LineRenderer: no position " + std::to_string(index));
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= PositionCount()) {
    throw std::out_of_range("LineRenderer: no position " + std::to_string(index));
  }
  positions_[static_cast<std::size_t>(index)] = position;
  dirty_ = true;
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
  positions_.assign(positions.begin(), positions.end());
  dirty_ = true;
}

void LineRenderer::SetStartColor(const Color& c) {
  startColor_ = c;
  dirty_ = true;
}
void LineRenderer::SetEndColor(const Color& c) {
  endColor_ = c;
  dirty_ = true;
}
void LineRenderer::SetStartWidth(float width) {
  startWidth_ = width;
  dirty_ = true;
}
void LineRenderer::SetEndWidth(float width) {
  endWidth_ = width;
  dirty_ = true;
}

Mesh& LineRenderer::RibbonMesh() const {
  if (!mesh_ || dirty_) Rebuild();
  return *mesh_;
}

void LineRenderer::Rebuild() const {
  // The Mesh is created once and refilled afterwards, so a reference from RibbonMesh stays valid
  // across rebuilds, though its contents change.
  if (!mesh_) {
    mesh_ = std::make_shared<Mesh>("Line");
    mesh_->MarkDynamic();
  }
  dirty_ = false;
  mesh_->Clear();
  const std::size_t n = positions_.size();
  // Leaves the mesh cleared, and also keeps n - 1 below from being zero.
  if (n < 2) return;
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec4> colors;
  std::vector<std::uint32_t> indices;
  for (std::size_t i = 0; i < n; ++i) {
    // An inner point takes its direction from both neighbours, which joins the segments without a
    // gap; an end point uses its single segment. For (0,0,0), (1,0,0), (1,0,1) the middle tangent
    // is (1,0,1).
    const glm::vec3 prev = positions_[i == 0 ? 0 : i - 1];
    const glm::vec3 next = positions_[i + 1 == n ? n - 1 : i + 1];
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // Half the interpolated width goes to each side: with widths 1 to 3 and three points, the
    // middle has t = 0.5, width 2 and a side of length 1.
    const glm::vec3 side =
        Across(next - prev) * (0.5f * (startWidth_ + (endWidth_ - startWidth_) * t));
    const glm::vec3 up = glm::cross(next - prev, side);
    const float upLen = glm::length(up);
    // A zero width or zero tangent leaves no usable cross product, so the normal falls back to +y.
    const glm::vec3 normal = upLen > 1e-12f ? up / upLen : glm::vec3(0, 1, 0);
    vertices.push_back(positions_[i] - side);
    vertices.push_back(positions_[i] + side);
    normals.insert(normals.end(), 2, normal);
    colors.insert(colors.end(), 2, Mix(startColor_, endColor_, t));
    if (i + 1 < n) {
      // Point i owns vertices 2i and 2i + 1, so a segment spans v to v + 3. Three points make 6
      // vertices and 24 indices.
      const auto v = static_cast<std::uint32_t>(2 * i);
      // Both windings, so the ribbon shows from either side.
      indices.insert(indices.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
      indices.insert(indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
    }
  }
  // Vertices go first because the other setters check their sizes and indices against the vertex
  // count and throw on a mismatch.
  mesh_->SetVertices(vertices);
  mesh_->SetNormals(normals);
  mesh_->SetColors(colors);
  mesh_->SetTriangles(indices);
  mesh_->RecalculateBounds();
}

Bounds LineRenderer::GetBounds() const {
  const Mesh& mesh = RibbonMesh();
  // Without vertices the loop below would leave infinite limits, so an empty ribbon reports a
  // zero-sized box at the object's position.
  if (mesh.VertexCount() == 0) return Bounds{GetTransform().Position(), glm::vec3(0.0f)};
  const glm::mat4& m = GetTransform().LocalToWorldMatrix();
  glm::vec3 mn(INFINITY), mx(-INFINITY);
  for (const glm::vec3& v : mesh.Vertices()) {
    const glm::vec3 w = glm::vec3(m * glm::vec4(v, 1.0f));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return Bounds::FromMinMax(mn, mx);
}

}  // namespace engine::render
