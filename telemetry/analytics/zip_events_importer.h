#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "telemetry/analytics/analytics_types.h"
#include "telemetry/analytics/ordered_map.h"

namespace quillast::analytics {

// An import that failed: names the archive, and the file and line when one is at fault.
class EventsImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipEvent {
  std::string Id;
  std::string AdjustToken;
  analytics::EventType Type = analytics::EventType::Generic;
  std::vector<std::string> AttachedEvents;
};

struct ZipParameters {
  std::string EventId;
  std::vector<std::string> Parameters;  // a set, in file order
};

struct ZipFunnelSteps {
  std::string FunnelId;
  std::vector<std::string> Steps;
  std::vector<std::string> Indexes;  // parallel to Steps
};

// The five tables of an event plan archive. Sets keep their first-seen order.
class ZipEventsContainer {
 public:
  // `files` maps each entry's file name to its text; `archive` names the source in errors.
  ZipEventsContainer(const std::map<std::string, std::string>& files, const std::string& archive);

  OrderedMap<ZipEvent> Events;
  std::vector<std::string> ObservableParameters;
  OrderedMap<ZipParameters> Parameters;
  std::vector<std::string> Funnels;
  OrderedMap<ZipFunnelSteps> FunnelSteps;
};

struct ZipEventsImporter {
  // Reads the archive at `path`; fails with EventsImportError and returns nothing when the
  // archive, one of its five files or a line of them cannot be read.
  static ZipEventsContainer Import(const std::filesystem::path& path);
};

// The lines of a table: a carriage return ending a line is dropped, and the empty text after
// a final line feed is no line.
std::vector<std::string> SplitTableLines(const std::string& text);

}  // namespace quillast::analytics
