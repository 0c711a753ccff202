/*
 * Draws an overlay panel that lists the options of registered containers and lets the user step
 * their values or run their actions. The constructor builds a hidden root and a key hook; Show
 * activates the root and calls Build, which asks the containers for their options again and makes
 * one Row per browsable option. Button clicks go through Step or RunAction to the option's own
 * functions, while value texts are refreshed by the containers' PropertyChanged events. Buttons
 * hold raw pointers into rows_, so the rows and the content object have to be replaced together.
 */
#include "engine/sdk/debug_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include <glm/vec2.hpp>

#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::sdk {
namespace {

constexpr float kTitleHeight = 48.0f;
constexpr float kRowHeight = 34.0f;
constexpr float kHeaderHeight = 30.0f;
constexpr float kPanelWidth = 1.0f / 3.0f;  // of the screen
constexpr int kFontSize = 18;
// Paired by index with kStepLabels; BuildOptionRow walks both with a fixed count of 4, so all
// three have to change together.
constexpr double kSteps[] = {-10.0, -1.0, 1.0, 10.0};
constexpr const char* kStepLabels[] = {"-10", "-1", "+1", "+10"};

const render::Color kBackground{0.08f, 0.08f, 0.1f, 0.85f};
const render::Color kButton{0.25f, 0.27f, 0.32f, 1.0f};
const render::Color kHeader{1.0f, 0.85f, 0.4f, 1.0f};

// Non-owning: the DebugPanel constructor adds itself and the destructor takes itself out, so For
// does not meet a destroyed panel.
std::vector<DebugPanel*>& Registry() {
  static std::vector<DebugPanel*> all;
  return all;
}

// A child rectangle between two anchors of its parent, inset by the offsets (pixels).
scene::GameObject& MakeRect(scene::Transform& parent, const char* name, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 offsetMin = {0, 0},
                            glm::vec2 offsetMax = {0, 0}) {
  auto go = scene::GameObject::Create(parent, name);
  auto rect = go->AddComponent<ui::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  return *go;
}

// A strip across the parent, `top` pixels below its upper edge.
scene::GameObject& MakeStrip(scene::Transform& parent, const char* name, float top, float height) {
  // Both anchors sit on the parent's top edge, so the offsets alone set the height: top 30 and
  // height 34 give y from -64 to -30. The sides are inset by 6 pixels.
  return MakeRect(parent, name, {0, 1}, {1, 1}, {6, -(top + height)}, {-6, -top});
}

scene::Ref<ui::Text> MakeLabel(scene::GameObject& go, const std::string& text,
                               ui::TextAnchor alignment, const render::Color& color) {
  auto label = go.AddComponent<ui::Text>();
  label->SetText(text);
  label->SetFontSize(kFontSize);
  label->SetAlignment(alignment);
  label->SetWrap(false);
  label->SetColor(color);
  // Lets the pointer hit the graphic behind the text, such as a button's image.
  label->SetRaycastTarget(false);
  return label;
}

// A button filling `go` with a centred label; clicks run `onClick`.
void MakeButton(scene::GameObject& go, const std::string& label, std::function<void()> onClick) {
  // The label takes no raycasts, so this image is the surface that receives the button's clicks.
  go.AddComponent<ui::Image>()->SetColor(kButton);
  auto button = go.AddComponent<ui::Button>();
  button->onClick.AddListener(std::move(onClick));
  auto& text = MakeRect(go.GetTransform(), "Label", {0, 0}, {1, 1});
  MakeLabel(text, label, ui::TextAnchor::MiddleCenter, render::Color::White());
}

std::string FormatValue(DebugOptionKind kind, double value) {
  char buffer[64];
  if (kind == DebugOptionKind::Int) {
    // Truncated first because %.0f rounds: 2.7 is shown as 2, not 3.
    std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
  }
  return buffer;
}

// What an option does runs at the panel's UI boundary: a failure is logged and the panel stays.
template <class F>
bool Guarded(F&& call) {
  // The result tells the caller whether the call finished, so Refresh can show a placeholder and
  // the counters can skip failures.
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    scene::LogException(e, "DebugPanel");
  } catch (...) {
    scene::LogException(std::current_exception(), "DebugPanel");
  }
  return false;
}

}  // namespace

// Either accessor may be empty: without set the row gets no step buttons, and without get its
// value text stays blank.
DebugOption DebugOption::Property(std::string name, std::string category, DebugOptionKind kind,
                                  double min, double max, std::function<double()> get,
                                  std::function<void(double)> set) {
  DebugOption option;
  option.Name = std::move(name);
  option.Category = std::move(category);
  option.Kind = kind;
  option.Min = min;
  option.Max = max;
  option.Get = std::move(get);
  option.Set = std::move(set);
  return option;
}

DebugOption DebugOption::Action(std::string name, std::string category,
                                std::function<void()> invoke) {
  // Kind keeps its default, which has to be Action for Build to draw a button instead of a value
  // row.
  DebugOption option;
  option.Name = std::move(name);
  option.Category = std::move(category);
  option.Invoke = std::move(invoke);
  return option;
}

DebugPanel::DebugPanel(scene::World& world, input::InputSystem* input)
    : world_(world), input_(input ? input : &input::InputSystem::Default()) {
  Registry().push_back(this);
  BuildRoot();
  // Before the event system (order 10), so a click in the frame F1 opened it already lands.
  keyHook_ = world.Loop().Add(
      scene::Phase::Input, "DebugPanel.Toggle",
      [this] {
        if (!input_->WasPressedThisFrame(kToggleKey)) return;
        if (shown_) {
          Hide();
        } else {
          Show();
        }
      },
      5);
}

DebugPanel::~DebugPanel() {
  // The listeners capture this, so they are removed from containers that are still alive; expired
  // ones have nothing left to unhook.
  std::erase(Registry(), this);
  for (Entry& entry : entries_) {
    if (auto container = entry.container.lock())
      container->PropertyChanged.RemoveListener(entry.listener);
  }
  if (root_) scene::Object::Destroy(root_);
}

DebugPanel* DebugPanel::For(scene::World& world) {
  // With several panels on one world, the one constructed first is returned.
  for (DebugPanel* panel : Registry()) {
    if (&panel->world_ == &world) return panel;
  }
  return nullptr;
}

scene::GameObject* DebugPanel::Root() const {
  return root_.Get();
}

void DebugPanel::BuildRoot() {
  auto root = scene::GameObject::Create(world_, "DebugPanel");
  root->AddComponent<ui::RectTransform>();
  auto canvas = root->AddComponent<ui::Canvas>();
  canvas->SetRenderMode(ui::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kSortingOrder);
  root->AddComponent<ui::GraphicRaycaster>();
  world_.Scenes().DontDestroyOnLoad(*root);
  // The backdrop takes every pointer event over the panel, so nothing beneath hears it.
  auto& panel = MakeRect(root->GetTransform(), "Panel", {0, 0}, {kPanelWidth, 1});
  panel.AddComponent<ui::Image>()->SetColor(kBackground);
  auto& title = MakeStrip(panel.GetTransform(), "Title", 0, kTitleHeight);
  MakeLabel(title, "Debug", ui::TextAnchor::MiddleLeft, render::Color::White())->SetFontSize(24);
  auto& close = MakeRect(panel.GetTransform(), "Close", {1, 1}, {1, 1}, {-44, -44}, {-4, -4});
  MakeButton(close, "X", [this] { Hide(); });
  // Starts hidden with no content; the first Show builds it.
  root->SetActive(false);
  root_ = root;
}

void DebugPanel::AddOptions(const std::shared_ptr<DebugOptionContainer>& container) {
  if (!container) return;
  // Duplicates are found by address, and a new container may reuse the address of a dead one, so
  // expired entries have to go first.
  PruneExpired();
  for (const Entry& entry : entries_) {
    if (entry.key == container.get()) return;
  }
  Entry entry;
  entry.container = container;
  entry.key = container.get();
  entry.listener = container->PropertyChanged.AddListener(
      [this](DebugOptionContainer& sender, const std::string& name) {
        OnPropertyChanged(sender, name);
      });
  entries_.push_back(entry);
  if (shown_) Build();
}

void DebugPanel::RemoveOptions(const DebugOptionContainer& container) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.key == &container; });
  if (it == entries_.end()) return;
  // An expired entry has no event left to unhook and is just erased.
  if (auto live = it->container.lock()) live->PropertyChanged.RemoveListener(it->listener);
  entries_.erase(it);
  if (shown_) Build();
}

void DebugPanel::Show() {
  if (!root_) return;
  shown_ = true;
  root_->SetActive(true);
  // Rebuilt on each Show, because property changes are ignored while the panel is hidden.
  Build();
}

void DebugPanel::Hide() {
  shown_ = false;
  if (root_) root_->SetActive(false);
}

void DebugPanel::PruneExpired() {
  std::erase_if(entries_, [](const Entry& e) { return e.container.expired(); });
}

// The browsable options, grouped by category in the order the categories first appear.
std::vector<DebugPanel::Grouped> DebugPanel::Browsable() {
  PruneExpired();
  std::vector<Grouped> all;
  std::vector<std::string> categories;
  for (const Entry& entry : entries_) {
    auto container = entry.container.lock();
    if (!container) continue;
    for (DebugOption& option : container->DebugOptions()) {
      if (!option.Browsable) continue;
      if (std::find(categories.begin(), categories.end(), option.Category) == categories.end()) {
        categories.push_back(option.Category);
      }
      all.push_back({entry.key, std::move(option)});
    }
  }
  // The sort has to be stable to keep registration order within a category: A/x, B/y, A/z becomes
  // A/x, A/z, B/y.
  std::stable_sort(all.begin(), all.end(), [&](const Grouped& a, const Grouped& b) {
    return std::find(categories.begin(), categories.end(), a.option.Category) <
           std::find(categories.begin(), categories.end(), b.option.Category);
  });
  return all;
}

int DebugPanel::ShownOptionCount() {
  // Counts from the containers, not from rows_, so the result also holds while the panel is
  // hidden.
  return static_cast<int>(Browsable().size());
}

int DebugPanel::CategoryCount() {
  std::vector<std::string> categories;
  for (const Grouped& g : Browsable()) {
    if (std::find(categories.begin(), categories.end(), g.option.Category) == categories.end()) {
      categories.push_back(g.option.Category);
    }
  }
  return static_cast<int>(categories.size());
}

void DebugPanel::Build() {
  if (content_) {
    // Deactivated first so the old buttons, whose Row pointers die with rows_.clear() below, stop
    // taking clicks even if the destruction comes later.
    content_->SetActive(false);
    scene::Object::Destroy(content_);
  }
  rows_.clear();
  // Relies on BuildRoot making the backdrop panel the root's first child.
  scene::GameObject& panel = root_->GetTransform().GetChild(0).GetGameObject();
  auto& content =
      MakeRect(panel.GetTransform(), "Content", {0, 0}, {1, 1}, {0, 0}, {0, -kTitleHeight});
  content_ = scene::Ref<scene::GameObject>(&content);
  float top = 0.0f;
  const std::string* category = nullptr;
  for (const Grouped& item : Browsable()) {
    // Sorted input means a header is due just where the category changes. Two options in one
    // category and one in the next give a header at 0, rows at 30 and 64, a header at 98 and a row
    // at 128.
    if (!category || *category != item.option.Category) {
      auto& header = MakeStrip(content.GetTransform(), "Category", top, kHeaderHeight);
      MakeLabel(header, item.option.Category, ui::TextAnchor::LowerLeft, kHeader);
      top += kHeaderHeight;
    }
    if (item.option.Kind == DebugOptionKind::Action) {
      BuildActionButton(content, item, top);
    } else {
      BuildOptionRow(content, item, top);
    }
    // Points into the heap-allocated Row, whose address stays valid when rows_ grows.
    category = &rows_.back()->option.Category;
    top += kRowHeight;
  }
}

void DebugPanel::BuildOptionRow(scene::GameObject& content, const Grouped& item, float top) {
  auto row = std::make_unique<Row>();
  row->key = item.key;
  row->option = item.option;
  auto& strip = MakeStrip(content.GetTransform(), "Option", top, kRowHeight);
  auto& name = MakeRect(strip.GetTransform(), "Name", {0, 0}, {0.42f, 1});
  MakeLabel(name, item.option.Name, ui::TextAnchor::MiddleLeft, render::Color::White());
  auto& value = MakeRect(strip.GetTransform(), "Value", {0.42f, 0}, {0.58f, 1});
  row->value = MakeLabel(value, "", ui::TextAnchor::MiddleRight, render::Color::White());
  if (item.option.Set) {
    for (int i = 0; i < 4; ++i) {
      // The four buttons start at 0.6, 0.7, 0.8 and 0.9 of the width, right of the value column
      // that ends at 0.58.
      const float x0 = 0.6f + 0.1f * static_cast<float>(i);
      auto& step =
          MakeRect(strip.GetTransform(), "Step", {x0, 0}, {x0 + 0.1f, 1}, {2, 3}, {-2, -3});
      // Moving the unique_ptr into rows_ below leaves the Row where it is, so the pointer lasts
      // until rows_ is cleared.
      Row* target = row.get();
      const double delta = kSteps[i];
      MakeButton(step, kStepLabels[i], [this, target, delta] { Step(*target, delta); });
    }
  }
  Refresh(*row);
  rows_.push_back(std::move(row));
}

void DebugPanel::BuildActionButton(scene::GameObject& content, const Grouped& item, float top) {
  auto row = std::make_unique<Row>();
  row->key = item.key;
  row->option = item.option;
  auto& strip = MakeStrip(content.GetTransform(), "Action", top, kRowHeight);
  auto& button = MakeRect(strip.GetTransform(), "Button", {0, 0}, {1, 1}, {0, 3}, {0, -3});
  // Points at the Row's copy, since item belongs to the temporary list that Build iterates and is
  // gone after the loop.
  const DebugOption* option = &row->option;
  MakeButton(button, item.option.Name, [this, option] { RunAction(*option); });
  rows_.push_back(std::move(row));
}

void DebugPanel::Refresh(Row& row) {
  if (!row.value || !row.option.Get) return;
  double value = 0.0;
  const bool read = Guarded([&] { value = row.option.Get(); });
  // A getter that throws leaves a question mark instead of a stale number.
  row.value->SetText(read ? FormatValue(row.option.Kind, value) : "?");
}

void DebugPanel::Step(Row& row, double delta) {
  const DebugOption option = row.option;  // the row may be rebuilt by what the setter does
  if (!option.Set || !option.Get) return;
  if (Guarded([&] {
        const double current = option.Get();
        // Needs Min <= Max, as std::clamp requires. With a maximum of 100, stepping 95 by +10 sets
        // 100. The text is not touched here; it follows when the container reports the change.
        option.Set(std::clamp(current + delta, option.Min, option.Max));
      })) {
    ++valuesSet_;
  }
}

void DebugPanel::RunAction(const DebugOption& option) {
  const DebugOption copy = option;  // the action may hide or rebuild the panel
  // Counts actions that ran to the end; one that throws is logged and left out.
  if (copy.Invoke && Guarded(copy.Invoke)) ++actionsRun_;
}

void DebugPanel::OnPropertyChanged(const DebugOptionContainer& sender, const std::string& name) {
  if (!shown_) return;
  for (auto& row : rows_) {
    // Matches on both container and name, since two containers may use the same option name. Only
    // the text is updated; added or removed options appear at the next Build.
    if (row->key == &sender && row->option.Name == name) Refresh(*row);
  }
}

}  // namespace engine::sdk
