/*
 * Runs migrators over the saved data in list order, each acting only if the stored save version
 * equals its starting version. After a successful rewrite the target version is recorded and the
 * provider reloads its records.
 */
#include "core/data/save_migration.h"

#include <exception>

#include "core/data/player_data_provider.h"
#include "core/data/save_version_data.h"
#include "engine/scene/settings_store.h"

namespace tarnwell::player_data_system {

BaseSaveVersionMigrator::BaseSaveVersionMigrator(std::string fromVersion, std::string toVersion)
    : fromVersion_(std::move(fromVersion)), toVersion_(std::move(toVersion)) {}

bool BaseSaveVersionMigrator::CheckIfCanRun(const std::string& checkVersion) const {
  // Compares exact text, without ordering: "1.0" does not match "1.0.0".
  return checkVersion == fromVersion_;
}

std::string BaseSaveVersionMigrator::GetSafeVersionString(const std::string* s) {
  return s ? *s : std::string();
}

void BaseSaveVersionMigrator::Run(core::data::PlayerDataProvider& provider) {
  auto& record = provider.GetPlayerDataByType<SaveVersionData>();
  const auto& stored = record.Version();
  const std::string version = GetSafeVersionString(stored ? &*stored : nullptr);
  if (!CheckIfCanRun(version)) return;
  // On false the version is left alone and nothing is reloaded.
  if (!RunInternal(provider)) return;
  // Set after the rewrite, which may have deleted the old version record along with everything
  // else.
  record.Version(toVersion_);
  // Records loaded before the rewrite would otherwise bring old values back as they save.
  provider.ReloadAfterMigration();
  provider.Log().Log(std::string("[SaveMigrationSystem] ") + ClassName() + " migration from " +
                     fromVersion_ + " to " + toVersion_);
}

bool CleanSaveMigrator::RunInternal(core::data::PlayerDataProvider& provider) {
  // Clears the whole store, not just the player records; a failed Save then counts as a failed
  // migration.
  provider.Store().DeleteAll();
  return provider.Store().Save();
}

// Only logs the version; migration waits for Run. The provider is kept by pointer and must outlive
// this object.
SaveMigrationSystem::SaveMigrationSystem(
    std::vector<std::unique_ptr<BaseSaveVersionMigrator>> migrators,
    core::data::PlayerDataProvider& provider)
    : _migrators(std::move(migrators)), provider_(&provider) {
  const auto& stored = provider.GetPlayerDataByType<SaveVersionData>().Version();
  provider.Log().Log("[SaveMigrationSystem] Save version: " + (stored ? *stored : std::string()));
}

void SaveMigrationSystem::Run() {
  for (const auto& migrator : _migrators) {
    // Caught per migrator, so one failure is logged and the rest still run.
    try {
      migrator->Run(*provider_);
    } catch (const std::exception& e) {
      provider_->Log().LogError(std::string("[SaveMigrationSystem] Migration failed: ") + e.what());
    }
  }
}

std::vector<std::unique_ptr<BaseSaveVersionMigrator>> GameMigrators(
    const std::string& applicationVersion) {
  // Each migrator is tried once per Run, so in a chain the step from A to B must precede B to C.
  std::vector<std::unique_ptr<BaseSaveVersionMigrator>> migrators;
  migrators.push_back(std::make_unique<CleanSaveMigrator>("", applicationVersion));
  return migrators;
}

}  // namespace tarnwell::player_data_system
