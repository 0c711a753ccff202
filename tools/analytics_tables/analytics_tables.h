#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/serial/zip_archive.h"
#include "telemetry/analytics/events_container.h"
#include "telemetry/analytics/zip_events_importer.h"

namespace tarnwell::tools::analytics_tables {

// The five event plan tables, in archive order.
inline const std::vector<std::string> kTableFiles{
    "Events.csv", "ObservableParameters.csv", "Parameters.csv", "Funnels.csv", "FunnelSteps.csv"};

// Reads the five tables of `tablesDir`; a missing one fails naming it.
std::vector<engine::serial::ZipEntry> ReadTables(const std::filesystem::path& tablesDir);

// The event table the game ships: every imported event in use, its token as the
// "adjust-token" attribute, its observable parameters apart from the others.
quillast::analytics::EventsContainer ToEventsContainer(
    const quillast::analytics::ZipEventsContainer& imported);

// The C++ header of the id constants: EventsIds, FunnelsIds and FunnelStepsConstants<Funnel>.
std::string IdsHeader(const quillast::analytics::ZipEventsContainer& imported);

struct GeneratedFiles {
  std::string eventsContainerJson;
  std::string idsHeader;
};

// Packs the tables into `archive`, imports it and writes the asset and the header's text.
GeneratedFiles Generate(const std::filesystem::path& tablesDir,
                        const std::filesystem::path& archive);

// Where the generated files live, relative to the source tree.
inline constexpr const char* kEventsContainerPath =
    "assets/resources/Analytics/EventsContainer.json";
inline constexpr const char* kIdsHeaderPath = "telemetry/game_analytics/analytics_ids.h";

}  // namespace tarnwell::tools::analytics_tables
