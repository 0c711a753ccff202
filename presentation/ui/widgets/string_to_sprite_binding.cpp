/*
 * Picks a sprite for a text by searching the entries in list order and puts it on the icon. The
 * last text is remembered, so setting it again does nothing.
 */
#include "presentation/ui/widgets/string_to_sprite_binding.h"

#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace tarnwell::ui {

void from_json(const nlohmann::json& j, StringToSpriteBinding::TaskIconData& d) {
  d.Value = j.value("Value", std::string());
  if (j.contains("Sprite")) j.at("Sprite").get_to(d.Sprite);
}

void StringToSpriteBinding::DeclareFields(engine::serial::Fields<StringToSpriteBinding>& f) {
  f.Add("icon", &StringToSpriteBinding::icon)
      .Add("defaultSprite", &StringToSpriteBinding::defaultSprite)
      .Add("partialMatching", &StringToSpriteBinding::partialMatching)
      .Add("icons", &StringToSpriteBinding::icons);
}

void StringToSpriteBinding::Awake() {
  // A non-empty text set before Awake keeps its picture.
  if (!currentValue || currentValue->empty()) SetSprite(defaultSprite);
}

void StringToSpriteBinding::SetValue(const std::string& value) {
  if (currentValue == value) return;
  currentValue = value;
  for (const TaskIconData& entry : icons) {
    // The first match wins: with partial matching, "Gold" listed before "GoldBar" also takes the
    // value "GoldBar". An entry with an empty value is contained in every text, so it hides the
    // entries after it.
    const bool matches =
        entry.Value == value || (partialMatching && value.find(entry.Value) != std::string::npos);
    if (matches) {
      SetSprite(entry.Sprite);
      return;
    }
  }
  SetSprite(defaultSprite);
}

void StringToSpriteBinding::SetSprite(const engine::scene::Ref<engine::ui::Sprite>& sprite) {
  if (missing_.Require(static_cast<bool>(icon), *this, "icon")) icon->SetSprite(sprite);
}

}  // namespace tarnwell::ui
