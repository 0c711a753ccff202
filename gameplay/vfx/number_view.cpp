/*
 * Turns a number into label text and sets it on the text component. The float overload first makes
 * the text and then calls the string overload, so formatting and the usable flag are handled in
 * one place.
 */
#include "gameplay/vfx/number_view.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"

namespace tarnwell::core::ecs::vfx {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NumberViewComp, view)

std::string NumberView::GeneralFormat(float number) {
  if (number == 0.0f) return "0";  // no "-0"
  char buffer[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same float, so
  // 0.1f gives "0.1".
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void NumberView::UpdateUi(float number) {
  UpdateUi(GeneralFormat(number));
}

void NumberView::UpdateUi(const std::string& number) {
  std::string shown = number;
  if (!format.empty()) {
    auto formatted = engine::ui::TryFormat(format, {number});
    // Only a non-empty format updates the flag; with an empty one it keeps its last value.
    formatUsable_ = formatted.has_value();
    if (formatted) shown = std::move(*formatted);
  }
  if (text) text->SetText(shown);
}

void NumberView::DeclareFields(engine::serial::Fields<NumberView>& fields) {
  fields.Add("text", &NumberView::text).Add("format", &NumberView::format);
}

void RegisterNumberTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<NumberView>("NumberView");
  registry.Register<NumberViewLink>("NumberViewLink");
}

}  // namespace tarnwell::core::ecs::vfx
