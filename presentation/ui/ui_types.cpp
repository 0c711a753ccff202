#include "presentation/ui/ui_types.h"

#include "engine/serial/type_registry.h"
#include "presentation/ui/base_window_panel.h"
#include "presentation/ui/ui_windows_provider.h"

namespace tarnwell::ui_system {

void RegisterUiSystemTypes(engine::serial::TypeRegistry& r) {
  r.Register<UIWindowsProvider>("UIWindowsProvider");
  r.Register<BaseWindowPanel>("BaseWindowPanel");
}

}  // namespace tarnwell::ui_system
