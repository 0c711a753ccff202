/*
 * Measures UI objects and places a group's children in a row or column. PreferredSizeOf and
 * LayoutGroup::PreferredSize call each other down nested groups, so sizes build up from the
 * leaves. SetLayout writes the anchors, size and position of direct children, while
 * ContentSizeFitter resizes its own object. SetLayout reads the group's rectangle as it stands, so
 * any change to that has to come first.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

// Measuring and placing share this list, so they agree on which children count and how many gaps
// lie between them.
std::vector<RectTransform*> LaidOutChildren(const scene::Transform& t) {
  std::vector<RectTransform*> out;
  for (scene::Transform* c : t.Children()) {
    if (!c->GetGameObject().ActiveSelf()) continue;
    if (auto rt = c->GetGameObject().GetComponent<RectTransform>()) out.push_back(rt.Get());
  }
  return out;
}

}  // namespace

// The first match decides, so a group with a background image is measured by its children, not its
// sprite. An object with none of these reports its current size.
glm::vec2 PreferredSizeOf(const scene::GameObject& go) {
  if (auto g = go.GetComponent<LayoutGroup>(); g && g->Enabled()) return g->PreferredSize();
  if (auto t = go.GetComponent<Text>(); t && t->Enabled()) return t->PreferredSize();
  if (auto i = go.GetComponent<Image>(); i && i->GetSprite()) {
    return {static_cast<float>(i->GetSprite()->Width()),
            static_cast<float>(i->GetSprite()->Height())};
  }
  if (auto rt = go.GetComponent<RectTransform>()) return rt->GetRect().Size();
  return glm::vec2(0.0f);
}

void LayoutGroup::DeclareFields(serial::Fields<LayoutGroup>& f) {
  f.Add("padding", &LayoutGroup::padding)
      .Add("spacing", &LayoutGroup::spacing)
      .Add("childAlignment", &LayoutGroup::childAlignment)
      .Add("childControlWidth", &LayoutGroup::childControlWidth)
      .Add("childControlHeight", &LayoutGroup::childControlHeight)
      .Add("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
      .Add("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}
void VerticalLayoutGroup::DeclareFields(serial::Fields<VerticalLayoutGroup>& f) {
  f.Inherit<LayoutGroup>();
}
void HorizontalLayoutGroup::DeclareFields(serial::Fields<HorizontalLayoutGroup>& f) {
  f.Inherit<LayoutGroup>();
}

void LayoutGroup::OnEnable() {
  UISystem::For(GetWorld()).MarkDirty();
}
void LayoutGroup::OnDisable() {
  UISystem::For(GetWorld()).MarkDirty();
}

glm::vec2 LayoutGroup::PreferredSize() const {
  const auto children = LaidOutChildren(GetTransform());
  const int along = Vertical() ? 1 : 0, across = 1 - along;
  glm::vec2 size(0.0f);
  for (RectTransform* c : children) {
    const glm::vec2 s = PreferredSizeOf(c->GetGameObject());
    // In a column, children of 100 x 20 and 80 x 30 with spacing 5 and padding 10 on all sides
    // give 100 + 20 by 50 + 5 + 20, so 120 x 75.
    size[along] += s[along];
    size[across] = std::max(size[across], s[across]);
  }
  if (!children.empty()) size[along] += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

void LayoutGroup::SetLayout() {
  const auto children = LaidOutChildren(GetTransform());
  // The gap count below is size() - 1, which would wrap round on an empty list.
  if (children.empty()) return;
  const Rect r = GetRectTransform().GetRect();
  const glm::vec2 inner(r.width - padding.x - padding.y, r.height - padding.z - padding.w);
  const int along = Vertical() ? 1 : 0, across = 1 - along;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  std::vector<glm::vec2> sizes;
  float total = spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    glm::vec2 s =
        control[0] || control[1] ? PreferredSizeOf(c->GetGameObject()) : c->GetRect().Size();
    for (int a = 0; a < 2; ++a) {
      if (!control[a]) s[a] = c->GetRect().Size()[a];
    }
    if (expand[across] && control[across]) s[across] = inner[across];
    sizes.push_back(s);
    total += s[along];
  }
  if (expand[along] && control[along] && total < inner[along]) {
    // Children of 60, 60 and 70 with two gaps of 10 total 210; in 300 the spare 90 gives each 30.
    // Children that overflow are not shrunk.
    const float extra = (inner[along] - total) / static_cast<float>(children.size());
    for (auto& s : sizes) s[along] += extra;
    total = inner[along];
  }
  // The value is read as a 3 by 3 grid, row by row: 5 is column 2, row 1, so factor 1.0
  // horizontally and 0.5 vertically.
  const int column = static_cast<int>(childAlignment) % 3,
            row = static_cast<int>(childAlignment) / 3;
  const float alignAcross = Vertical() ? column * 0.5f : row * 0.5f;
  const float alignAlong = Vertical() ? row * 0.5f : column * 0.5f;
  float cursor = (inner[along] - total) * alignAlong;
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    const glm::vec2 s = sizes[i];
    // Both anchors go to the parent's top-left corner, so the size delta is the full size. The
    // children's own sizes were read in the loop above, before this alters them.
    c->SetAnchorMin({0.0f, 1.0f});
    c->SetAnchorMax({0.0f, 1.0f});
    c->SetSizeDelta(s);
    // Offsets from the top-left corner of the inner rectangle, then to the child's pivot.
    glm::vec2 topLeft(0.0f);
    topLeft[along] = cursor;
    topLeft[across] = (inner[across] - s[across]) * alignAcross;
    // y is negated because the offsets run down while UI space runs up. A first child of 40 x 20
    // with a centred pivot, padding 10 and no alignment offset lands at (30, -20).
    const glm::vec2 pos(padding.x + topLeft.x + c->Pivot().x * s.x,
                        -(padding.z + topLeft.y + (1.0f - c->Pivot().y) * s.y));
    c->SetAnchoredPosition(pos);
    cursor += s[along] + spacing;
  }
}

void ContentSizeFitter::DeclareFields(serial::Fields<ContentSizeFitter>& f) {
  f.Add("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Add("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayoutSize() {
  // Measured once, before either axis changes. Without a group, text or sprite this is the current
  // size, so fitting leaves the object as it is.
  const glm::vec2 preferred = PreferredSizeOf(GetGameObject());
  RectTransform& rt = GetRectTransform();
  if (horizontalFit != FitMode::Unconstrained) rt.SetSizeWithCurrentAnchors(0, preferred.x);
  if (verticalFit != FitMode::Unconstrained) rt.SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace engine::ui
