/*
 * Sends each message to stderr, when echo is on, and then to the subscribed handlers in the order
 * they subscribed. The subscriber list and the echo flag live in one process-wide state; the mutex
 * guards the list, while the flag is atomic. Delivery works on a copy of the list with the mutex
 * released, so a handler may log, subscribe or unsubscribe without deadlock. Separately,
 * NoteUnwinding gathers text per thread as an exception travels, and the exception_ptr overload of
 * LogException puts that text into the message it sends.
 */
#include "engine/scene/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace engine::scene {

namespace {
struct LogState;
}  // namespace

struct LogSubscription::Entry {
  LogHandler handler;
  // Lets a delivery that already copied the list skip an entry reset since then.
  std::atomic<bool> active{true};
  // Subscriptions held by statics may end after the log itself is gone at exit.
  std::weak_ptr<LogState> owner;
};

namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSubscription::Entry>> entries;
  std::atomic<bool> echo{true};
};

// The static is the lasting owner of the state. Entries refer back to it weakly, so they neither
// form a cycle with the list nor keep it alive at exit.
const std::shared_ptr<LogState>& StatePointer() {
  static const auto state = std::make_shared<LogState>();
  return state;
}

LogState& State() {
  return *StatePointer();
}

// Rethrowing is how the dynamic type behind the pointer is reached. A null pointer or a thrown
// type outside std::exception falls through to the last return.
std::string ExceptionTypeName(const std::exception_ptr& e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return TypeName(typeid(ex));
  } catch (...) {
  }
  return "unknown exception";
}

// The places the thread's exception in flight passed, kept with that exception.
struct UnwindNotes {
  std::exception_ptr exception;
  std::string text;
};

UnwindNotes& Notes() {
  thread_local UnwindNotes notes;
  return notes;
}

// The notes of `e` (and forgets them); none for any other exception.
std::string TakeUnwindNotes(const std::exception_ptr& e) {
  UnwindNotes& notes = Notes();
  if (!e || notes.exception != e) return {};
  // Dropping the pointer releases the exception object, which this thread's notes would otherwise
  // keep alive.
  notes.exception = nullptr;
  return std::exchange(notes.text, {});
}

}  // namespace

void NoteUnwinding(std::string_view where) {
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  UnwindNotes& notes = Notes();
  // A bare rethrow keeps the same exception object, so its lines accumulate; a different one
  // discards what was noted before.
  if (notes.exception != current) {
    notes.exception = current;
    notes.text.clear();
  }
  notes.text += "  at " + std::string(where) + " (" + ExceptionTypeName(current) + ")\n";
}

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log:
      return "Log";
    case LogType::Warning:
      return "Warning";
    case LogType::Error:
      return "Error";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
  if (this != &other) {
    // Without this the old entry would stay in the list and its handler would go on being called
    // with nothing left to end it.
    Reset();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

LogSubscription::~LogSubscription() {
  Reset();
}

void LogSubscription::Reset() {
  if (!entry_) return;
  // Cleared before the erase, because the erase cannot reach list copies held by deliveries
  // already under way.
  entry_->active = false;
  if (const auto s = entry_->owner.lock()) {
    std::lock_guard lock(s->mutex);
    // entry_ still refers to the entry here, so the handler is not destroyed while the mutex is
    // held.
    std::erase(s->entries, entry_);
  }
  entry_.reset();
}

LogSubscription SubscribeLog(LogHandler handler) {
  auto entry = std::make_shared<LogSubscription::Entry>();
  entry->handler = std::move(handler);
  entry->owner = StatePointer();
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.entries.push_back(entry);
  return LogSubscription(entry);
}

void SetLogEcho(bool echo) {
  State().echo = echo;
}

void LogMessageOf(LogType type, std::string_view message, std::string_view stackTrace) {
  auto& s = State();
  // The views need not end in a NUL, which the %s output below relies on; the strings made here
  // do.
  LogMessage msg{std::string(message), std::string(stackTrace), type};
  if (s.echo) {
    std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), msg.message.c_str());
    if (!msg.stackTrace.empty()) std::fprintf(stderr, "%s\n", msg.stackTrace.c_str());
  }
  // Holding shared pointers also keeps a handler alive while it runs, even if it resets its own
  // subscription.
  std::vector<std::shared_ptr<LogSubscription::Entry>> entries;
  {
    std::lock_guard lock(s.mutex);
    entries = s.entries;
  }
  for (const auto& e : entries) {
    if (!e->active) continue;
    try {
      e->handler(msg);
    } catch (...) {
      // A failing listener must not take the logger down with it; it is only reported.
      if (s.echo) std::fprintf(stderr, "[Error] a log listener threw\n");
    }
  }
}

void Log(std::string_view message) {
  LogMessageOf(LogType::Log, message);
}
void LogWarning(std::string_view message) {
  LogMessageOf(LogType::Warning, message);
}
void LogError(std::string_view message) {
  LogMessageOf(LogType::Error, message);
}

std::string DescribeException(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
    return "unknown exception";
  } catch (const std::exception& ex) {
    return TypeName(typeid(ex)) + ": " + ex.what();
  } catch (...) {
    return "unknown exception";
  }
}

// Adds no unwind notes: they are matched by exception_ptr, and here there is just a reference.
void LogException(const std::exception& e, std::string_view stackTrace) {
  LogMessageOf(LogType::Exception, TypeName(typeid(e)) + ": " + e.what(), stackTrace);
}

void LogException(std::exception_ptr e, std::string_view stackTrace) {
  LogMessageOf(LogType::Exception, DescribeException(e),
               TakeUnwindNotes(e) + std::string(stackTrace));
}

}  // namespace engine::scene
