#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::scene {

enum class LogType { Log, Warning, Error, Exception };

const char* LogTypeName(LogType type);

struct LogMessage {
  std::string message;
  std::string stackTrace;  // for exceptions: where it was caught and what was running
  LogType type;
};

using LogHandler = std::function<void(const LogMessage&)>;

// Ends its subscription when destroyed (or on Reset). Handlers may unsubscribe while a message is
// being delivered; one that is removed during delivery is not called afterwards.
class LogSubscription {
 public:
  LogSubscription() = default;
  LogSubscription(LogSubscription&&) noexcept = default;
  LogSubscription& operator=(LogSubscription&& other) noexcept;
  ~LogSubscription();
  void Reset();

  struct Entry;

 private:
  friend LogSubscription SubscribeLog(LogHandler handler);
  explicit LogSubscription(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::shared_ptr<Entry> entry_;
};

// The process-wide log. Any thread may log; handlers run on the logging thread.
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
// An exception caught at a callback boundary; `stackTrace` says where.
void LogException(const std::exception& e, std::string_view stackTrace = {});
void LogException(std::exception_ptr e, std::string_view stackTrace = {});
void LogMessageOf(LogType type, std::string_view message, std::string_view stackTrace = {});

LogSubscription SubscribeLog(LogHandler handler);

// Whether messages are also written to stderr (on by default).
void SetLogEcho(bool echo);

// "TypeName: what()" for a caught exception.
std::string DescribeException(std::exception_ptr e);

// Called in a handler that rethrows: notes that the exception passed `where`, so the stack text
// logged where it is finally caught names it, as "  at <where> (<exception type>)" lines,
// innermost first, before the catching place. Notes of one thread, for its current exception.
void NoteUnwinding(std::string_view where);

}  // namespace engine::scene
