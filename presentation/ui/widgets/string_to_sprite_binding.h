#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

namespace tarnwell::ui {

// Shows the picture that belongs to a text value: the first entry whose value equals it or,
// with partial matching, is contained in it; otherwise the default picture.
class StringToSpriteBinding final : public engine::scene::Behaviour {
 public:
  struct TaskIconData {
    std::string Value;
    engine::scene::Ref<engine::ui::Sprite> Sprite;
  };

  void SetValue(const std::string& value);
  void SetSprite(const engine::scene::Ref<engine::ui::Sprite>& sprite);

  static void DeclareFields(engine::serial::Fields<StringToSpriteBinding>& fields);

 protected:
  void Awake() override;

 private:
  engine::scene::Ref<engine::ui::Image> icon;
  engine::scene::Ref<engine::ui::Sprite> defaultSprite;
  bool partialMatching = false;
  std::vector<TaskIconData> icons;
  std::optional<std::string> currentValue;
  ui_system::MissingReferences missing_;
};

void from_json(const nlohmann::json& j, StringToSpriteBinding::TaskIconData& d);

}  // namespace tarnwell::ui
