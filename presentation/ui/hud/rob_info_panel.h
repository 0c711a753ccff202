#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "gameplay/items/item_drop_data.h"
#include "presentation/ui/ui_references.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui
namespace tarnwell::core::items {
class ItemsService;
}

namespace tarnwell::ui {

// The icon of what a robbery yields: the item's own icon when it yields exactly one kind.
class RobInfoPanel final : public engine::scene::Behaviour {
 public:
  // Once per panel; later calls do nothing. Null or empty: the default icon.
  void Init(const std::vector<core::items::ItemDropData>* drops);
  bool IsInitialized() const { return isInitialized; }

  static void DeclareFields(engine::serial::Fields<RobInfoPanel>& fields);

 private:
  engine::scene::Ref<engine::ui::Sprite> IconOf(core::items::ItemType type);

  engine::scene::Ref<engine::ui::Image> icon;
  engine::scene::Ref<engine::ui::Sprite> defaultIcon;
  bool isInitialized = false;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
