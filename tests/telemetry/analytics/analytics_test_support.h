/*
 * Supplies what the analytics tests share: a settings store that can be reopened, a back-end that
 * records events, a parameter source read from a table, a log collector, and builders for small
 * event tables. The recording back-end starts as a coroutine that waits on its gate, so a test can
 * hold a start half way and let it go on later. Back-ends given the same journal append to one
 * list, which shows the order of starts and sends across them. FailureOf turns a task into plain
 * text that a test can compare.
 */
#pragma once

#include <unistd.h>

#include <coroutine>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "telemetry/analytics/event.h"
#include "telemetry/analytics/events_container.h"
#include "telemetry/analytics/i_providers.h"
#include "telemetry/analytics/parameters_formatters.h"

namespace analytics_test {

namespace qa = quillast::analytics;

// A settings store in a fresh temporary folder, reopened on demand (a restart of the game).
class TempStore {
 public:
  // The process id keeps test processes that run side by side in separate folders. Within one
  // process the names must differ, since a second store of the same name wipes the folder of the
  // first.
  explicit TempStore(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() /
             ("tarnwell_" + name + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Reopen();
  }
  ~TempStore() {
    // The store is destroyed first, so whatever its destructor does with the file happens before
    // the folder goes.
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  void Reopen() {
    // The old store is saved and destroyed before the new one opens the same file, so two stores
    // are not open on it at once. The first call, from the constructor, finds nothing to save.
    if (store_) store_->Save();
    store_.reset();
    store_ = std::make_unique<engine::scene::SettingsStore>(dir_ / "settings.json");
  }
  engine::scene::SettingsStore& operator*() { return *store_; }
  engine::scene::SettingsStore* operator->() { return store_.get(); }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::scene::SettingsStore> store_;
};

// Holds a coroutine until opened.
class Gate {
 public:
  bool await_ready() const noexcept { return open_; }
  // There is room for one waiter: a second coroutine waiting here would replace the first handle,
  // and Open would resume only the second.
  void await_suspend(std::coroutine_handle<> waiting) noexcept { waiting_ = waiting; }
  void await_resume() const noexcept {}
  void Open() {
    open_ = true;
    // The handle is emptied before the coroutine runs on, so a second Open resumes nothing, and a
    // handle stored during the resume is not overwritten.
    if (waiting_) std::exchange(waiting_, {}).resume();
  }

 private:
  // Open from the start, so a back-end that is not held runs through its start without suspending.
  bool open_ = true;
  std::coroutine_handle<> waiting_;
  friend class RecordingBackend;
  void Close() { open_ = false; }
};

// A back-end that records what it is given, in a journal it may share with others.
class RecordingBackend final : public qa::IAnalyticsProvider {
 public:
  // Without a journal the back-end makes its own, so Journal can be read either way.
  explicit RecordingBackend(std::string name = "backend",
                            std::shared_ptr<std::vector<std::string>> journal = nullptr)
      : name_(std::move(name)),
        journal_(journal ? std::move(journal) : std::make_shared<std::vector<std::string>>()) {}

  engine::tasks::Task<> Initialize(quillast::base::IProgressReceiver&) override {
    // Counted before the wait, so a held start already shows. The failure flag is read after it,
    // so a test can still set it while the start is held.
    ++initializeCount;
    co_await gate;
    if (failInitialize) throw std::runtime_error(name_ + " failed to start");
    journal_->push_back(name_ + " ready");
  }
  void SendEvent(const qa::IEvent& event) override {
    // A failing send leaves no trace: no journal entry, no stored event and no notification.
    if (failSend) throw std::runtime_error(name_ + " is down");
    journal_->push_back(name_ + ": " + event.Id());
    // Stores a new event built from the parts, because the caller's object may be a temporary that
    // ends with the call. The notification comes last, so subscribers find the journal and the
    // list already up to date.
    events.push_back(std::make_shared<qa::Event>(event.Id(), event.EventType(), event.Parameters(),
                                                 event.CustomAttributes()));
    onEventSent_.Invoke(this, &event);
  }
  qa::EventSentEvent& OnEventSent() override { return onEventSent_; }

  // Makes the next Initialize wait until Open.
  void HoldInitialize() { gate.Close(); }

  Gate gate;
  bool failInitialize = false;
  bool failSend = false;
  int initializeCount = 0;
  std::vector<std::shared_ptr<qa::Event>> events;
  const std::vector<std::string>& Journal() const { return *journal_; }

 private:
  std::string name_;
  std::shared_ptr<std::vector<std::string>> journal_;
  qa::EventSentEvent onEventSent_;
};

// Parameters from a table of functions; counts its initialisations.
class TableParameters final : public qa::IAnalyticsParametersProvider {
 public:
  explicit TableParameters(std::vector<std::pair<std::string, qa::ParameterValue>> values)
      : values_(std::move(values)) {}
  std::vector<std::string> ParametersId() const override {
    std::vector<std::string> ids;
    for (const auto& entry : values_) ids.push_back(entry.first);
    return ids;
  }
  qa::ParameterValue GetValue(const std::string& key) override {
    // Counts the lookup even when the key turns out to be unknown. If an id is listed twice, the
    // first entry answers: x=1, x=2 gives 1.
    ++reads;
    for (const auto& [id, value] : values_) {
      if (id == key) return value;
    }
    throw std::out_of_range(key);
  }
  void Initialize() override { ++initializeCount; }

  int initializeCount = 0;
  int reads = 0;

 private:
  std::vector<std::pair<std::string, qa::ParameterValue>> values_;
};

// Collects log messages of one type while alive.
class LogCapture {
 public:
  LogCapture() {
    engine::scene::SetLogEcho(false);
    // The callback keeps this object's address, so the capture must stay where it was built.
    subscription_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      (m.type == engine::scene::LogType::Log ? infos : problems).push_back(m.message);
    });
  }
  // Turns the echo on whatever it was before, rather than restoring an earlier state.
  ~LogCapture() { engine::scene::SetLogEcho(true); }

  std::vector<std::string> infos;
  std::vector<std::string> problems;  // warnings and errors

 private:
  // Declared last and so destroyed first: the subscription ends before the lists its callback
  // writes to.
  engine::scene::LogSubscription subscription_;
};

inline qa::EventProfile Profile(std::string id, std::vector<std::string> parameters,
                                std::vector<std::string> attached = {},
                                qa::EventType type = qa::EventType::Generic) {
  return qa::EventProfile(std::move(id), type, {}, {}, std::move(parameters), qa::StringMap{},
                          attached);
}

// A table with a funnel event "Funnel" and the funnel "onboarding" of steps a, b, c.
inline qa::EventsContainer FunnelTable() {
  qa::EventsContainer table;
  table.eventProfiles.push_back(
      Profile("Funnel", {"funnel_id", "step_id", "index"}, {}, qa::EventType::Funnel));
  table.usedEvents.push_back({"Funnel"});
  const std::vector<std::string> steps{"a", "b", "c"};
  const std::vector<std::string> indexes{"1", "2", "3"};
  table.funnelProfiles.emplace_back("onboarding", &steps, &indexes);
  return table;
}

// Runs a task that must finish at once, and gives its failure.
inline std::string FailureOf(engine::tasks::Task<>& task) {
  // An unfinished task gives this text instead of a wait, so a test on it fails rather than hangs.
  if (!task.IsCompleted()) return "still running";
  try {
    task.Result();
  } catch (const std::exception& e) {
    return e.what();
  }
  // Empty text means success, which is what callers compare with.
  return "";
}

}  // namespace analytics_test
