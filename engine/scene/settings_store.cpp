/*
 * Holds typed settings in a map and persists them as one JSON file. The constructor loads the
 * file, and anything malformed in it goes through Quarantine, which moves the file aside and
 * leaves the map empty. Setters touch only memory and raise dirty_; Save writes a temporary file,
 * renames it over the real one and lowers the flag. One process-wide store is reached through
 * Main, OpenMain and CloseMain, and a frame callback can save it at intervals. Failures are passed
 * to Report, which picks the sink.
 */
#include "engine/scene/settings_store.h"

#include "engine/scene/log.h"
#include "engine/scene/world.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace engine::scene {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Both constants are written by Serialise and checked by Load, so changing either one makes
// existing files count as damaged.
constexpr const char* kFormat = "tarnwell-settings";
constexpr int kFormatVersion = 1;

SettingsStore::ErrorSink& DefaultSink() {
  static SettingsStore::ErrorSink sink;
  return sink;
}

std::unique_ptr<SettingsStore>& MainStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

// Reads errno, so call it before any other system call can overwrite the value.
std::string ErrnoText(const std::string& what, const fs::path& path) {
  return what + " '" + path.string() + "': " + std::strerror(errno);
}

// Floats that JSON cannot hold (NaN, infinities) are written as text so the file stays readable.
json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

// Accepts whole numbers as well as fractions, and leaves out untouched when it returns false.
bool FloatFromJson(const json& j, float& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (!j.is_string()) return false;
  const auto& text = j.get_ref<const std::string&>();
  if (text == "nan") {
    out = std::nanf("");
  } else if (text == "inf") {
    out = INFINITY;
  } else if (text == "-inf") {
    out = -INFINITY;
  } else {
    return false;
  }
  return true;
}

// Wraps the value in a one-member object whose key records the type: the int 5 becomes {"i": 5}.
// The type therefore survives a round trip even where the numbers look alike.
json ValueToJson(const SettingsStore::Value& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return json{{"s", *s}};
  if (const auto* i = std::get_if<int>(&value)) return json{{"i", *i}};
  return json{{"f", FloatToJson(std::get<float>(value))}};
}

// Reads one entry; false when it has none of the known shapes.
bool ValueFromJson(const json& j, SettingsStore::Value& out) {
  if (!j.is_object() || j.size() != 1) return false;
  const auto first = j.begin();
  const std::string& tag = first.key();
  const json& v = first.value();
  if (tag == "s" && v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  if (tag == "i" && v.is_number_integer()) {
    const auto wide = v.get<long long>();
    // A stored 3000000000 fits the wide type but not an int, so the entry is refused rather than
    // wrapped.
    if (wide < INT32_MIN || wide > INT32_MAX) return false;
    out = static_cast<int>(wide);
    return true;
  }
  float f = 0;
  if (tag == "f" && FloatFromJson(v, f)) {
    out = f;
    return true;
  }
  return false;
}

std::string Serialise(const std::map<std::string, SettingsStore::Value>& values) {
  // Starts as an object rather than null, because Load refuses a file whose values are not an
  // object. An empty store must still read back.
  json entries = json::object();
  for (const auto& [key, value] : values) entries[key] = ValueToJson(value);
  json root{{"format", kFormat}, {"version", kFormatVersion}, {"values", std::move(entries)}};
  return root.dump(1) + "\n";
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so each round continues from what is done. An
    // interrupted call is retried; a result of 0 counts as failure, which keeps the loop from
    // spinning.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename is only durable once the directory entry itself is on disk.
void SyncDirectory(const fs::path& dir) {
  // An empty path means the file was named without a directory, so the current one is synced.
  // Failing here is ignored, since the file has already been replaced.
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buffer[32];
  // UTC, in 16 characters plus the terminator, without colons or spaces, so it can go straight
  // into a file name.
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
  return buffer;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file, ErrorSink onError)
    : file_(std::move(file)), onError_(std::move(onError)) {
  Load();
}

// Unsaved changes are written on the way out, as the game expects of its store at quit.
SettingsStore::~SettingsStore() {
  // A destructor has no result to return, so a failed save here shows up only through the error
  // sink.
  if (dirty_ && !sealed_) Save();
}

bool SettingsStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
  // Removing a key that is not there changes nothing and so causes no write.
  if (values_.erase(key) != 0) dirty_ = true;
}

void SettingsStore::DeleteAll() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  dirty_ = true;
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // There is no conversion between types: a key set with SetInt gives the default here and in
  // GetFloat.
  const auto* s = std::get_if<std::string>(&it->second);
  return s ? *s : defaultValue;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* i = std::get_if<int>(&it->second);
  return i ? *i : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* f = std::get_if<float>(&it->second);
  return f ? *f : defaultValue;
}

bool SettingsStore::Save() {
  // Reports success without writing, and leaves dirty_ as it was.
  if (sealed_) return true;
  std::error_code ec;
  const fs::path dir = file_.parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  if (ec) {
    Report("settings store: cannot create directory '" + dir.string() + "': " + ec.message());
    return false;
  }
  // Sits beside the real file so the rename stays within one directory. A leftover from an earlier
  // run is truncated on opening.
  const fs::path temp = fs::path(file_.string() + ".tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Report("settings store: " + ErrnoText("cannot create", temp));
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the real name pointing
  // at incomplete content.
  const bool written = WriteAll(fd, Serialise(values_)) && ::fsync(fd) == 0;
  // The text is built before the file is closed and removed, since those calls can change errno.
  const std::string writeError = written ? std::string() : ErrnoText("cannot write", temp);
  ::close(fd);
  if (!written) {
    Report("settings store: " + writeError);
    fs::remove(temp, ec);
    return false;
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    Report("settings store: " + ErrnoText("cannot replace", file_));
    fs::remove(temp, ec);
    return false;
  }
  SyncDirectory(dir);
  // Cleared only after the replacement succeeded; after a failure the flag stays set, so a later
  // autosave or the destructor tries again.
  dirty_ = false;
  return true;
}

void SettingsStore::Load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // no file yet: a fresh store
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();

  const json root = json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Quarantine("it is not valid JSON");
  if (!root.is_object() || root.value("format", "") != kFormat) {
    return Quarantine("it is not a settings file");
  }
  const auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || *version != kFormatVersion) {
    return Quarantine("its format version is not " + std::to_string(kFormatVersion));
  }
  const auto entries = root.find("values");
  if (entries == root.end() || !entries->is_object()) return Quarantine("it holds no values");
  // Entries gather in a local map first, so one damaged entry rejects the whole file and never
  // leaves a half-filled store.
  std::map<std::string, Value> loaded;
  for (const auto& [key, entry] : entries->items()) {
    Value value;
    if (!ValueFromJson(entry, value))
      return Quarantine("the value of key '" + key + "' is damaged");
    loaded.emplace(key, std::move(value));
  }
  values_ = std::move(loaded);
}

void SettingsStore::Quarantine(const std::string& reason) {
  values_.clear();
  const std::string base = file_.string() + ".damaged-" + TimeStamp();
  fs::path target = base;
  std::error_code ec;
  // Two files set aside within the same second would share a name, so the second gets "-1", the
  // next "-2". An error from exists reads as not there and ends the search.
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file_, target, ec);
  if (ec) {
    Report("settings store: '" + file_.string() + "' is damaged (" + reason +
           ") and could not be moved aside: " + ec.message() + "; starting with an empty store");
    return;
  }
  quarantined_ = target;
  Report("settings store: '" + file_.string() + "' is damaged (" + reason + "); kept as '" +
         target.string() + "', starting with an empty store");
}

void SettingsStore::Report(const std::string& message) const {
  // The sinks are looked up at each report, so a default sink set later also serves stores already
  // open without their own.
  if (onError_) return onError_(message);
  if (DefaultSink()) return DefaultSink()(message);
  LogError(message);
}

fs::path SettingsStore::DefaultDataDirectory() {
  // A variable that is set but empty counts as unset. With neither one usable, the data goes below
  // the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "tarnwell";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "tarnwell";
  }
  return fs::current_path() / "tarnwell-data";
}

SettingsStore& SettingsStore::Main() {
  if (!MainStore()) return OpenMain(DefaultDataDirectory());
  return *MainStore();
}

SettingsStore& SettingsStore::OpenMain(const fs::path& dataDirectory) {
  // The old store is destroyed first, so its unsaved changes are on file before the new one reads
  // it. References obtained from Main end here.
  MainStore().reset();
  std::error_code ec;
  // The error is dropped here because Save creates the directory again and reports a failure.
  fs::create_directories(dataDirectory, ec);
  MainStore() = std::make_unique<SettingsStore>(dataDirectory / kFileName);
  return *MainStore();
}

void SettingsStore::CloseMain() {
  MainStore().reset();
}

PhaseRegistration SettingsStore::AttachMainAutoSave(World& world, double intervalSeconds) {
  World* w = &world;
  // Shared so that copies of the callback keep one timestamp. Starting from the current time makes
  // the first save wait a full interval.
  auto lastSave = std::make_shared<double>(world.GetTime().UnscaledTime());
  return world.Loop().Add(
      Phase::Render, "settings autosave",
      [w, lastSave, intervalSeconds] {
        // Fetched every frame, because OpenMain and CloseMain can replace or remove the store
        // while the callback lives.
        SettingsStore* store = MainStore().get();
        const double now = w->GetTime().UnscaledTime();
        // Unscaled time keeps saves going while the game is paused. With a last save at 10.0 and
        // an interval of 2, a change made at 11.0 is written on the first frame at or after 12.0.
        // The timestamp moves before the save, so a failed write waits an interval too.
        if (!store || !store->IsDirty() || now - *lastSave < intervalSeconds) return;
        *lastSave = now;
        store->Save();
      },
      /*order=*/1000);
}

void SettingsStore::SetDefaultErrorSink(ErrorSink sink) {
  DefaultSink() = std::move(sink);
}

}  // namespace engine::scene
