#pragma once

#include <string>
#include <string_view>

#include "core/mono_links/mono_link.h"
#include "engine/scene/component.h"
#include "gameplay/vfx/number_components.h"

namespace engine::serial {
template <class T>
class Fields;
class TypeRegistry;
}  // namespace engine::serial
namespace engine::ui {
class Text;
}

namespace tarnwell::core::ecs::vfx {

// The label of a number object: the number as text, through `format` (a composite format with
// the number as argument 0) when it has one.
class NumberView final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::ui::Text> text;
  std::string format;

  // The number in the general format, the same under any locale: no grouping, a point, and no
  // decimals for a whole number.
  void UpdateUi(float number);
  // `format` with `number` as argument 0; the text alone when the format is empty or unusable.
  void UpdateUi(const std::string& number);
  // False once the format failed to parse or named another argument.
  bool FormatUsable() const { return formatUsable_; }

  static std::string GeneralFormat(float number);
  static void DeclareFields(engine::serial::Fields<NumberView>& fields);

 private:
  bool formatUsable_ = true;
};

class NumberViewLink final : public mono_links::MonoLink<NumberViewComp> {};

// Registers the number view and its link for scenes and prefabs.
void RegisterNumberTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::vfx
