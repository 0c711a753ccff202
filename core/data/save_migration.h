#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core::data {
class PlayerDataProvider;
}

namespace tarnwell::player_data_system {

// Rewrites the stored player data when the stored save version is its source version, then
// stamps the save with its target version.
class BaseSaveVersionMigrator {
 public:
  BaseSaveVersionMigrator(std::string fromVersion, std::string toVersion);
  virtual ~BaseSaveVersionMigrator() = default;

  const std::string& FromVersion() const { return fromVersion_; }
  const std::string& ToVersion() const { return toVersion_; }
  virtual const char* ClassName() const = 0;

  virtual bool CheckIfCanRun(const std::string& checkVersion) const;
  // Runs against the records of `provider`; a migration that ran reloads them all afresh.
  void Run(core::data::PlayerDataProvider& provider);

  static std::string GetSafeVersionString(const std::string* s);

 protected:
  // Returns whether the migration succeeded.
  virtual bool RunInternal(core::data::PlayerDataProvider& provider) = 0;

 private:
  std::string fromVersion_;
  std::string toVersion_;
};

// Wipes the whole settings store and writes it to disk.
class CleanSaveMigrator : public BaseSaveVersionMigrator {
 public:
  using BaseSaveVersionMigrator::BaseSaveVersionMigrator;
  const char* ClassName() const override { return "CleanSaveMigrator"; }

 protected:
  bool RunInternal(core::data::PlayerDataProvider& provider) override;
};

class SaveMigrationSystem {
 public:
  // Logs the stored save version.
  SaveMigrationSystem(std::vector<std::unique_ptr<BaseSaveVersionMigrator>> migrators,
                      core::data::PlayerDataProvider& provider);

  // Runs every migrator in order; a failing one is logged and the next one runs.
  void Run();

 private:
  std::vector<std::unique_ptr<BaseSaveVersionMigrator>> _migrators;
  core::data::PlayerDataProvider* provider_;
};

// The game's migration: wipe the store when no save version is stored.
std::vector<std::unique_ptr<BaseSaveVersionMigrator>> GameMigrators(
    const std::string& applicationVersion);

}  // namespace tarnwell::player_data_system
