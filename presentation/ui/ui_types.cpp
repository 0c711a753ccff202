/*
 * Binds the names of UI components to their C++ types in the type registry, so that scenes and
 * prefabs can refer to a component by name. The whole table is one function that makes one
 * Register call per type and keeps no state of its own. The included headers supply the types; a
 * new component needs its header here and a line in the function.
 */
#include "presentation/ui/ui_types.h"

#include "engine/serial/type_registry.h"
#include "presentation/ui/adaptive_canvas_scaler.h"
#include "presentation/ui/base_window_panel.h"
#include "presentation/ui/currency_animator.h"
#include "presentation/ui/elements/animated_button.h"
#include "presentation/ui/elements/image_alpha_hit_threshold.h"
#include "presentation/ui/elements/text_type_writer_effect.h"
#include "presentation/ui/hud/burn_bar.h"
#include "presentation/ui/hud/car_theft_panel.h"
#include "presentation/ui/hud/car_theft_progress_panel.h"
#include "presentation/ui/hud/evolution_progress_panel.h"
#include "presentation/ui/hud/gameplay_panel.h"
#include "presentation/ui/hud/hud_panel.h"
#include "presentation/ui/hud/level_restricted_panel.h"
#include "presentation/ui/hud/player_damage_panel.h"
#include "presentation/ui/hud/progress_object_activator.h"
#include "presentation/ui/hud/rob_info_panel.h"
#include "presentation/ui/hud/sight_panel.h"
#include "presentation/ui/safe_area.h"
#include "presentation/ui/ui_buttons.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/widgets/backpack_widget.h"
#include "presentation/ui/widgets/player_points_ui_panel.h"
#include "presentation/ui/widgets/radial_drag_handler.h"
#include "presentation/ui/widgets/radial_item_selector.h"
#include "presentation/ui/widgets/radial_item_view.h"
#include "presentation/ui/widgets/start_game_panel.h"
#include "presentation/ui/widgets/string_to_sprite_binding.h"
#include "presentation/ui/widgets/upgrade_item.h"
#include "presentation/ui/windows/game_over_ui_window.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "presentation/ui/windows/game_win_ui_window.h"
#include "presentation/ui/windows/settings_ui_window.h"
#include "presentation/ui/windows/transition_screen_ui_window.h"
#include "telemetry/ads/rewarded_placement_visibility_tracker.h"

namespace tarnwell::ui_system {

// The compiler checks the type but not the string, so a misspelt name still builds. Each string
// here equals the class name without its namespace; if a class is renamed, its string can stay as
// it is, and data that uses the old name still matches.
void RegisterUiSystemTypes(engine::serial::TypeRegistry& r) {
  r.Register<UIWindowsProvider>("UIWindowsProvider");
  r.Register<BaseWindowPanel>("BaseWindowPanel");
  r.Register<AdaptiveCanvasScaler>("AdaptiveCanvasScaler");
  r.Register<CurrencyAnimator>("CurrencyAnimator");
  // SafeAreaBaseBehaviour has no entry: its Refresh is pure virtual, so it cannot be instantiated,
  // and only the concrete classes are listed.
  r.Register<SafeAreaFitter>("SafeAreaFitter");
  r.Register<SafeAreaCompensator>("SafeAreaCompensator");
  // UISafeArea sits directly in tarnwell, outside ui_system; the leading :: starts the lookup at
  // global scope.
  r.Register<::tarnwell::UISafeArea>("UISafeArea");
  r.Register<UIButtonPointerDownClick>("UIButtonPointerDownClick");
  r.Register<UIHoldButton>("UIHoldButton");
  // The prefixes core::, ui:: and ads:: are found in the enclosing tarnwell namespace. A namespace
  // of the same name nested in ui_system would hide them.
  r.Register<core::ui::elements::AnimatedButton>("AnimatedButton");
  r.Register<ui::ImageAlphaHitThreshold>("ImageAlphaHitThreshold");
  r.Register<ui::TextTypeWriterEffect>("TextTypeWriterEffect");
  r.Register<ui::HudPanel>("HudPanel");
  r.Register<ui::GameplayPanel>("GameplayPanel");
  r.Register<ui::EvolutionProgressPanel>("EvolutionProgressPanel");
  r.Register<ui::PlayerDamagePanel>("PlayerDamagePanel");
  r.Register<core::ui::elements::sight::SightPanel>("SightPanel");
  r.Register<ui::LevelRestrictedPanel>("LevelRestrictedPanel");
  r.Register<ui::ProgressObjectActivator>("ProgressObjectActivator");
  r.Register<ui::BurnBar>("BurnBar");
  r.Register<ui::CarTheftPanel>("CarTheftPanel");
  r.Register<ui::CarTheftProgressPanel>("CarTheftProgressPanel");
  // Declared through one of the headers included above, none of which bears its name, so removing
  // an include that looks unrelated can break this line.
  r.Register<ui::RobProgressPanel>("RobProgressPanel");
  r.Register<ads::RewardedPlacementVisibilityTracker>("RewardedPlacementVisibilityTracker");
  r.Register<ui::RobInfoPanel>("RobInfoPanel");
  r.Register<ui::UpgradeItem>("UpgradeItem");
  r.Register<ui::PlayerPointsUIPanel>("PlayerPointsUIPanel");
  r.Register<ui::BackpackWidget>("BackpackWidget");
  r.Register<ui::BackpackWidgetItem>("BackpackWidgetItem");
  r.Register<ui::StartGamePanel>("StartGamePanel");
  r.Register<ui::StringToSpriteBinding>("StringToSpriteBinding");
  namespace radial = core::ui::elements::radial_item_selector;
  // The radial alias is local to this function and only shortens the four types below.
  r.Register<radial::RadialItemSelector>("RadialItemSelector");
  r.Register<radial::RadialDragHandler>("RadialDragHandler");
  r.Register<radial::RadialItemView>("RadialItemView");
  r.Register<radial::RadialRotationLock>("RadialRotationLock");
  r.Register<ui::windows::GamePlayUIWindow>("GamePlayUIWindow");
  r.Register<ui::windows::SettingsUIWindow>("SettingsUIWindow");
  r.Register<ui::windows::GameOverUIWindow>("GameOverUIWindow");
  r.Register<ui::windows::GameWinUIWindow>("GameWinUIWindow");
  r.Register<ui::windows::TransitionScreenUIWindow>("TransitionScreenUIWindow");
}

}  // namespace tarnwell::ui_system
