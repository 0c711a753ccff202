#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/scene/player_loop.h"

namespace engine::scene {

class World;

// The key-value store the game keeps its saved data in: strings, ints and floats under string
// keys, persisted as one file. Changes live in memory until Save(), which replaces the file
// atomically, so a crash mid-write leaves the previous content intact. A file that cannot be read
// is reported, renamed aside (never deleted) and the store starts empty.
class SettingsStore {
 public:
  using Value = std::variant<std::string, int, float>;
  // Receives every failure the store meets (damaged file, failed write).
  using ErrorSink = std::function<void(const std::string& message)>;

  // Opens the store kept in `file`, loading it when it exists. Errors go to `onError`, or to the
  // process-wide sink when none is given.
  explicit SettingsStore(std::filesystem::path file, ErrorSink onError = {});
  // Saves unsaved changes.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Setting a key replaces its value whatever type it held before.
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  // A missing key, or one that holds another type, gives `defaultValue`.
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;

  // Writes the store to its file (temporary file, flush, fsync, rename). Returns false and reports
  // the error when the file could not be replaced; the file then keeps its previous content.
  bool Save();

  // Whether there are changes not yet written to the file.
  bool IsDirty() const { return dirty_; }

  // Leaves the file as it now stands for the rest of the store's life: later changes stay in
  // memory and every save (the closing one too) writes nothing. For wiping saved data before the
  // process ends, when live records would otherwise write themselves back.
  void Seal() { sealed_ = true; }
  bool IsSealed() const { return sealed_; }

  const std::filesystem::path& File() const { return file_; }
  // Where the last damaged file was moved; empty when none was found.
  const std::filesystem::path& QuarantinedFile() const { return quarantined_; }
  const std::map<std::string, Value>& Values() const { return values_; }

  // The file name of the store inside a data directory.
  static constexpr const char* kFileName = "settings.json";
  // $XDG_DATA_HOME/tarnwell, or ~/.local/share/tarnwell.
  static std::filesystem::path DefaultDataDirectory();

  // The store the game uses; opened in the data directory given to OpenMain (the default data
  // directory when it was never called).
  static SettingsStore& Main();
  // Opens (or reopens) the main store in `dataDirectory`, creating the directory when needed.
  static SettingsStore& OpenMain(const std::filesystem::path& dataDirectory);
  static void CloseMain();
  // Writes the main store's changes at the end of a frame, at most once per `intervalSeconds` of
  // real time, while the registration lives. A save costs a synced file write, so changes are
  // gathered rather than written one by one.
  [[nodiscard]] static PhaseRegistration AttachMainAutoSave(World& world,
                                                            double intervalSeconds = 2.0);

  // The sink used by stores opened without their own; the log's errors when none is set.
  static void SetDefaultErrorSink(ErrorSink sink);

 private:
  void Load();
  void Quarantine(const std::string& reason);
  void Report(const std::string& message) const;

  std::filesystem::path file_;
  std::filesystem::path quarantined_;
  ErrorSink onError_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool sealed_ = false;
};

}  // namespace engine::scene
