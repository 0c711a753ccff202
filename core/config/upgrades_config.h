#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::core::ecs::upgrades {

enum class UpgradeType : std::int32_t { Undefined = 0, Health = 1, Size = 2, Speed = 3 };

NLOHMANN_JSON_SERIALIZE_ENUM(UpgradeType, {{UpgradeType::Undefined, "Undefined"},
                                           {UpgradeType::Health, "Health"},
                                           {UpgradeType::Size, "Size"},
                                           {UpgradeType::Speed, "Speed"}})

}  // namespace tarnwell::core::ecs::upgrades

namespace tarnwell::core::configs {

using ecs::upgrades::UpgradeType;

// One table: its upgrade kind and the resource path of its CSV text.
struct UpgradesData {
  UpgradeType upgradeType = UpgradeType::Undefined;
  std::string csv;
};

// One level of an upgrade: the value in force and the price of the next purchase.
struct UpgradeData {
  float value = 0;
  int cost = 0;

  friend bool operator==(const UpgradeData&, const UpgradeData&) = default;
};

// Parses one upgrade table: a header row, then per row column 1 the value and column 2 the cost
// (rounded half to even). A final empty line and carriage returns at line ends are ignored.
// Throws std::runtime_error naming `source`, the row and the column of a bad field.
std::vector<UpgradeData> ParseUpgradeTable(std::string_view text, const std::string& source);

class UpgradesConfig {
 public:
  // Reads the text of a table from its resource path.
  using TextLoader = std::function<std::string(const std::string& path)>;

  std::vector<UpgradesData> upgrades;

  // Parses every table in order, the later of two tables of one type winning. Stops at the first
  // bad table with the earlier ones in place (and throws).
  void Init(const TextLoader& loadText);
  // The levels of `type`, or null when no table has that type.
  const std::vector<UpgradeData>* Get(UpgradeType type) const;

 private:
  std::map<UpgradeType, std::vector<UpgradeData>> _dictionary;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UpgradesData, upgradeType, csv)

void to_json(nlohmann::json& j, const UpgradesConfig& c);
void from_json(const nlohmann::json& j, UpgradesConfig& c);

}  // namespace tarnwell::core::configs
