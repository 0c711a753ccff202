/*
 * Turns CSV upgrade tables into lists of levels, kept by upgrade type. Init fetches each text
 * through the caller's loader, ParseUpgradeTable splits and converts it, and Get looks up the
 * result. JSON carries only the list of tables, and reading it drops the parsed levels, so Init
 * has to run after each read.
 */
#include "core/config/upgrades_config.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace tarnwell::core::configs {
namespace {

using Row = std::vector<std::string>;

// Splits CSV text into rows of fields; quoted fields may hold commas, quotes ("") and line ends.
std::vector<Row> SplitCsv(std::string_view text) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false;
  // Set by the first character of a row, so a newline at the very end of the text starts no extra
  // row.
  bool rowStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    rowStarted = true;
    if (quoted) {
      // Inside quotes a doubled quote is one literal quote: "a""b" reads as a"b. The extra
      // increment skips the second one.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      // A moved-from string has an unspecified value, so it is cleared before reuse.
      field.clear();
    } else if (c == '\n') {
      // Tolerate CRLF line ends.
      if (!field.empty() && field.back() == '\r') field.pop_back();
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      rowStarted = false;
    } else {
      field += c;
    }
  }
  if (rowStarted) {
    if (!field.empty() && field.back() == '\r') field.pop_back();
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits with an optional decimal point and fraction; no sign, spaces, separators or exponent.
bool ReadNumber(const std::string& field, double& out) {
  bool digit = false;
  bool point = false;
  for (char c : field) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Refuses an empty field and a lone point; "5." and ".5" pass.
  if (!digit) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
  return ec == std::errc() && end == field.data() + field.size() && std::isfinite(out);
}

[[noreturn]] void Fail(const std::string& source, std::size_t row, std::size_t column,
                       const std::string& problem) {
  throw std::runtime_error("upgrade table '" + source + "' row " + std::to_string(row) +
                           " column " + std::to_string(column) + ": " + problem);
}

// Both indexes count from 0, so row 1 in a message is the first level below the header.
double Field(const Row& row, std::size_t column, const std::string& source, std::size_t index) {
  if (column >= row.size()) {
    Fail(source, index, column,
         "missing (a row needs 3 fields, it has " + std::to_string(row.size()) + ")");
  }
  double value = 0;
  if (!ReadNumber(row[column], value))
    Fail(source, index, column, "'" + row[column] + "' is not a number");
  return value;
}

}  // namespace

std::vector<UpgradeData> ParseUpgradeTable(std::string_view text, const std::string& source) {
  std::vector<Row> rows = SplitCsv(text);
  // An editor or a tool often leaves a newline after the last row: that empty line is no level.
  if (rows.size() > 1 && rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
  std::vector<UpgradeData> levels;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // The cost is read before the value, so a row where both are bad reports column 2.
    const double cost = Field(rows[i], 2, source, i);
    const double value = Field(rows[i], 1, source, i);
    // nearbyint rounds halves to even in the default rounding mode.
    const double roundedCost = std::nearbyint(cost);
    // Tested before the cast, since converting an out-of-range double to int is undefined.
    // 2147483647.4 rounds down and passes; 2147483648 fails.
    if (roundedCost > std::numeric_limits<std::int32_t>::max()) {
      Fail(source, i, 2, "cost " + rows[i][2] + " is too large");
    }
    // A row "1,1.5,2.5" gives value 1.5 and cost 2; column 0 is not read.
    levels.push_back({static_cast<float>(value), static_cast<int>(roundedCost)});
  }
  return levels;
}

void UpgradesConfig::Init(const TextLoader& loadText) {
  for (const UpgradesData& table : upgrades) {
    // The right side is evaluated first, so a table that throws leaves any earlier entry of its
    // type unchanged.
    _dictionary[table.upgradeType] = ParseUpgradeTable(loadText(table.csv), table.csv);
  }
}

const std::vector<UpgradeData>* UpgradesConfig::Get(UpgradeType type) const {
  const auto it = _dictionary.find(type);
  // The pointer leads into the map: another Init can change the list behind it, and reading the
  // config from JSON invalidates it.
  return it == _dictionary.end() ? nullptr : &it->second;
}

void to_json(nlohmann::json& j, const UpgradesConfig& c) {
  j = {{"upgrades", c.upgrades}};
}

void from_json(const nlohmann::json& j, UpgradesConfig& c) {
  c = UpgradesConfig();
  c.upgrades = j.value("upgrades", std::vector<UpgradesData>{});
}

}  // namespace tarnwell::core::configs
