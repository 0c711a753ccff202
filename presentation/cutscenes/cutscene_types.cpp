/*
 * Registers each component under its class name without the namespace, the conversation types from
 * dialogs::ui included, so that a type can be found from its name in stored data.
 */
#include "presentation/cutscenes/cutscene_types.h"

#include "engine/serial/type_registry.h"
#include "presentation/cutscenes/cutscene.h"
#include "presentation/cutscenes/cutscene_screen_ui_window.h"
#include "presentation/cutscenes/dialogs/dialog_screen_element.h"
#include "presentation/cutscenes/dialogs/dialog_screen_ui_window.h"

namespace tarnwell::cutscenes {

void RegisterCutsceneTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<Cutscene>("Cutscene");
  registry.Register<CutsceneEvents>("CutsceneEvents");
  registry.Register<CutsceneScreenUIWindow>("CutsceneScreenUIWindow");
  registry.Register<dialogs::ui::DialogScreenElement>("DialogScreenElement");
  registry.Register<dialogs::ui::DialogScreenUIWindow>("DialogScreenUIWindow");
}

}  // namespace tarnwell::cutscenes
