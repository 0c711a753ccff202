#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/tasks/task.h"
#include "telemetry/analytics/events_container.h"

namespace engine::scene {
class Resources;
}
namespace engine::sdk {
class IDeviceInfo;
}
namespace quillast::analytics {
class AnalyticsService;
}

// The start-up's analytics steps, each callable on its own so the boot runs them in its order.
namespace tarnwell::analytics {

class AnalyticsHelperService;
class AnalyticsPlayerData;

// The shipped event table, by resource path.
inline constexpr std::string_view kEventsContainerPath = "Analytics/EventsContainer";

// Reads the event table asset; a damaged one fails naming the file and field.
quillast::analytics::EventsContainer LoadEventsContainer(
    engine::scene::Resources& resources, std::string_view path = kEventsContainerPath);

// Registers the analytics record, builds the service from the table (a repeated id fails naming
// it), registers the device and the base parameters, then the debug-log and the attribution
// back-ends, and initialises it.
engine::tasks::Task<std::shared_ptr<quillast::analytics::AnalyticsService>> InitAnalytics(
    const quillast::analytics::EventsContainer& eventsContainer,
    std::shared_ptr<const engine::sdk::IDeviceInfo> device, std::string appToken);

// Registers the service under its own type.
void RegisterAnalyticsService(std::shared_ptr<quillast::analytics::AnalyticsService> service);

// The game's timers and its counter, in their order.
void InitAnalyticsTimers(AnalyticsHelperService& helper);

// On a first start "00_01_install", then the record marks the install.
void SendInstallStep(quillast::analytics::AnalyticsService& service, AnalyticsPlayerData& data);
// "00_02_launchscreen_loading_start".
void SendLaunchscreenLoadingStart(quillast::analytics::AnalyticsService& service);
// One more session; the level id back to 1.
void StartSession(AnalyticsPlayerData& data);
// "SessionStart", then "UserStatus".
void SendSessionEvents(quillast::analytics::AnalyticsService& service);
// "00_03_launchscreen_loading_end": the transition window is shown.
void SendLaunchscreenLoadingEnd(quillast::analytics::AnalyticsService& service);
// "00_04_core_loading_start" and "00_05_core_loading_end", around the first level's load.
void SendCoreLoadingStart(quillast::analytics::AnalyticsService& service);
void SendCoreLoadingEnd(quillast::analytics::AnalyticsService& service);

// The analytics record of the game's player-data provider.
AnalyticsPlayerData& TheAnalyticsPlayerData();

}  // namespace tarnwell::analytics
