#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/player_loop.h"
#include "engine/ui/ui_event.h"

namespace engine::input {
class InputSystem;
}
namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene
namespace engine::ui {
class Text;
}

namespace engine::sdk {

enum class DebugOptionKind : int { Int, Float, Action };

// One entry of an option container: a numeric property with a range (read, and written when it
// has a setter) or a parameterless action. Entries that are not browsable stay off the panel.
struct DebugOption {
  std::string Name;
  std::string Category;
  DebugOptionKind Kind = DebugOptionKind::Action;
  double Min = 0.0;
  double Max = 0.0;
  std::function<double()> Get;
  std::function<void(double)> Set;  // empty: read-only
  std::function<void()> Invoke;     // actions
  bool Browsable = true;

  static DebugOption Property(std::string name, std::string category, DebugOptionKind kind,
                              double min, double max, std::function<double()> get,
                              std::function<void(double)> set = {});
  static DebugOption Action(std::string name, std::string category, std::function<void()> invoke);
};

class DebugOptionContainer;

// The container's own property-changed event: the sender and the property's name.
using DebugPropertyChangedEvent = ui::UIEvent<DebugOptionContainer&, const std::string&>;

// A set of options shown together. Raising PropertyChanged makes the panel read that option again.
class DebugOptionContainer {
 public:
  virtual ~DebugOptionContainer() = default;
  virtual std::vector<DebugOption> DebugOptions() = 0;
  DebugPropertyChangedEvent PropertyChanged;
};

// The in-game debug panel: an overlay canvas on the left third of the screen, above every
// window and kept across scene unloads, listing the options of the containers added to it by
// category. F1 toggles it. While hidden its canvas is inactive, so it costs no layout or drawing.
// One per world: the panel made for a world is found with For() while it lives.
class DebugPanel {
 public:
  static constexpr const char* kToggleKey = "<Keyboard>/f1";
  static constexpr int kSortingOrder = 30000;

  // `input` is where F1 is read (the process's default input unless given).
  explicit DebugPanel(scene::World& world, input::InputSystem* input = nullptr);
  ~DebugPanel();
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  // The panel made for `world`, or none.
  static DebugPanel* For(scene::World& world);

  void AddOptions(const std::shared_ptr<DebugOptionContainer>& container);
  void RemoveOptions(const DebugOptionContainer& container);

  void Show();
  void Hide();
  bool IsShown() const { return shown_; }

  // Browsable options and their categories over the live containers.
  int ShownOptionCount();
  int CategoryCount();
  // Values the panel's step buttons set and actions it ran.
  int ValuesSet() const { return valuesSet_; }
  int ActionsRun() const { return actionsRun_; }

  // The panel's root object (its canvas); inactive while hidden.
  scene::GameObject* Root() const;

 private:
  struct Entry {
    std::weak_ptr<DebugOptionContainer> container;
    const DebugOptionContainer* key = nullptr;
    int listener = 0;
  };
  struct Row {
    const DebugOptionContainer* key = nullptr;
    DebugOption option;
    scene::Ref<ui::Text> value;
  };
  struct Grouped {
    const DebugOptionContainer* key;
    DebugOption option;
  };

  std::vector<Grouped> Browsable();
  void Build();
  void BuildRoot();
  void BuildOptionRow(scene::GameObject& content, const Grouped& item, float top);
  void BuildActionButton(scene::GameObject& content, const Grouped& item, float top);
  void Step(Row& row, double delta);
  void RunAction(const DebugOption& option);
  void Refresh(Row& row);
  void OnPropertyChanged(const DebugOptionContainer& sender, const std::string& name);
  void PruneExpired();

  scene::World& world_;
  input::InputSystem* input_;
  scene::Ref<scene::GameObject> root_;
  scene::Ref<scene::GameObject> content_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Row>> rows_;
  bool shown_ = false;
  int valuesSet_ = 0;
  int actionsRun_ = 0;
  scene::PhaseRegistration keyHook_;
};

}  // namespace engine::sdk
