/*
 * Turns a zip archive of five comma-separated tables into a ZipEventsContainer. Import gathers the
 * entries into a map keyed by bare file name, and the container's constructor then walks the
 * tables in a fixed order, so the first bad line ends the import. Each line is split, tested for a
 * header where the table has such a test, and handed to a small row parser. An exception from that
 * parser comes out as an EventsImportError that says where it happened. Cells are cut at plain
 * commas; there is no quoting.
 */
#include "telemetry/analytics/zip_events_importer.h"

#include <algorithm>
#include <functional>

#include "engine/serial/zip_archive.h"

namespace quillast::analytics {
namespace {

constexpr const char* kWhitespace = " \t\r\n\v\f";

// Text made only of whitespace comes back empty; spaces inside the text are kept.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(kWhitespace);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(kWhitespace);
  return text.substr(first, last - first + 1);
}

// Gives one piece more than there are separators, so even an empty text yields one empty cell and
// cells.front() is valid for every line. "a,,b" gives "a", "" and "b". For the last piece end is
// npos, and substr cuts the oversized count to the rest of the text.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    cells.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return cells;
    start = end + 1;
  }
}

void AddToSet(std::vector<std::string>& set, std::string id) {
  if (std::find(set.begin(), set.end(), id) == set.end()) set.push_back(std::move(id));
}

// The match is exact and untrimmed, and the word may stand in any column.
bool HasCell(const std::vector<std::string>& cells, const char* word) {
  return std::find(cells.begin(), cells.end(), word) != cells.end();
}

// Walks one table's lines, turning every failure into an error naming archive, file and line.
class Table {
 public:
  Table(const std::map<std::string, std::string>& files, std::string archive, std::string name)
      : archive_(std::move(archive)), name_(std::move(name)) {
    const auto file = files.find(name_);
    if (file == files.end()) throw EventsImportError(archive_ + ": " + name_ + ": file missing");
    std::string text = file->second;
    // A UTF-8 byte order mark would otherwise stick to the first cell, and a header starting with
    // "id" would not be recognised.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    lines_ = SplitTableLines(text);
  }

  void ForEachLine(const std::function<void(const std::vector<std::string>&)>& parse) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      try {
        parse(Split(lines_[i], ','));
      } catch (const std::exception& e) {
        throw EventsImportError(archive_ + ": " + name_ + ": line " + std::to_string(i + 1) + ": " +
                                e.what());
      }
    }
  }

 private:
  std::string archive_;
  std::string name_;
  std::vector<std::string> lines_;
};

// Has to run before a row parser indexes its cells, since operator[] does no bounds check.
void RequireCells(const std::vector<std::string>& cells, std::size_t count) {
  if (cells.size() < count) {
    throw std::out_of_range("expected at least " + std::to_string(count) + " cells, found " +
                            std::to_string(cells.size()));
  }
}

EventType ParseType(const std::string& cell) {
  const std::string type = Trim(cell);
  if (type == "Generic") return EventType::Generic;
  if (type == "Funnel") return EventType::Funnel;
  throw std::out_of_range("unknown event type '" + type + "'");
}

// The first cells of the lines, less the header words, trimmed.
std::vector<std::string> ReadIdList(const Table& table, std::vector<std::string> headerWords) {
  std::vector<std::string> ids;
  table.ForEachLine([&](const std::vector<std::string>& cells) {
    const std::string& first = cells.front();
    if (std::find(headerWords.begin(), headerWords.end(), first) != headerWords.end()) return;
    AddToSet(ids, Trim(first));
  });
  return ids;
}

}  // namespace

std::vector<std::string> SplitTableLines(const std::string& text) {
  std::vector<std::string> lines = Split(text, '\n');
  // "a\r\nb\r\n" splits into "a\r", "b\r" and "", and ends as "a" and "b". An empty file ends with
  // no lines, which gives an empty table and no error.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

ZipEventsContainer::ZipEventsContainer(const std::map<std::string, std::string>& files,
                                       const std::string& archive) {
  Table(files, archive, "Events.csv").ForEachLine([&](const std::vector<std::string>& cells) {
    if (HasCell(cells, "id")) return;
    RequireCells(cells, 4);
    ZipEvent event{cells[0], cells[1], ParseType(cells[2]), {}};
    for (const std::string& piece : Split(cells[3], '|'))
      event.AttachedEvents.push_back(Trim(piece));
    Events.Add(event.Id, event);
  });
  ObservableParameters = ReadIdList(Table(files, archive, "ObservableParameters.csv"), {"id"});
  Table(files, archive, "Parameters.csv").ForEachLine([&](const std::vector<std::string>& cells) {
    // This table has no header test. The first cell is the key; empty cells are skipped and
    // repeats dropped, so "e,a,,a" stores e with the single parameter a.
    ZipParameters parameters{cells[0], {}};
    for (std::size_t i = 1; i < cells.size(); ++i) {
      if (!cells[i].empty()) AddToSet(parameters.Parameters, Trim(cells[i]));
    }
    Parameters.Add(parameters.EventId, parameters);
  });
  Funnels = ReadIdList(Table(files, archive, "Funnels.csv"), {"funnel_id", "id"});
  Table(files, archive, "FunnelSteps.csv").ForEachLine([&](const std::vector<std::string>& cells) {
    if (HasCell(cells, "funnel_id")) return;
    RequireCells(cells, 3);
    // A funnel's steps are spread over several lines: the first line creates the group and later
    // ones append to it, in file order. The index cell stays text and is not used for sorting.
    if (!FunnelSteps.Contains(cells[0]))
      FunnelSteps.Add(cells[0], ZipFunnelSteps{cells[0], {}, {}});
    ZipFunnelSteps& group = *FunnelSteps.Find(cells[0]);
    group.Indexes.push_back(cells[1]);
    group.Steps.push_back(cells[2]);
  });
}

ZipEventsContainer ZipEventsImporter::Import(const std::filesystem::path& path) {
  const std::string archive = path.string();
  std::vector<engine::serial::ZipEntry> entries;
  try {
    entries = engine::serial::ReadZipEntries(path);
  } catch (const engine::serial::ZipError& e) {
    // Rethrown as the import's own error type, so a caller need not know about ZipError.
    throw EventsImportError(e.what());
  }
  std::map<std::string, std::string> files;
  for (engine::serial::ZipEntry& entry : entries) {
    // Folders are dropped, so "plan/Events.csv" is found as "Events.csv". Two entries with the
    // same name in different folders therefore collide and fail below.
    const std::string name = std::filesystem::path(entry.name).filename().string();
    if (!files.emplace(name, std::move(entry.data)).second) {
      throw EventsImportError(archive + ": " + DuplicateKeyError(name).what());
    }
  }
  return ZipEventsContainer(files, archive);
}

}  // namespace quillast::analytics
