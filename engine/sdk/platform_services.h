#pragma once

#include <string>

#include "engine/tasks/task.h"

namespace engine::sdk {

// Outcome of the platform services' check of their own dependencies.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

std::string ToString(DependencyStatus status);

// Stand-in for the platform services: on desktop nothing needs fixing, so the check reports
// Available unless told otherwise.
class PlatformServices {
 public:
  PlatformServices() = delete;

  // Checks (and would fix) the services' dependencies.
  static tasks::Task<DependencyStatus> CheckAndFixDependenciesAsync();
  // Touches the default app instance, which the services need before use.
  static void DefaultInstance();
  static bool DefaultInstanceMade();

  // What the next checks report.
  static void SetCheckResult(DependencyStatus status);
  // Back to the start: Available, no instance, crash reporter and collection off.
  static void Reset();
};

// Stand-in for the crash reporter.
class CrashReporter {
 public:
  CrashReporter() = delete;
  static void SetReportUncaughtExceptionsAsFatal(bool fatal);
  static bool ReportUncaughtExceptionsAsFatal();
};

// Stand-in for the platform's analytics collection switch.
class AnalyticsCollection {
 public:
  AnalyticsCollection() = delete;
  static void SetEnabled(bool enabled);
  static bool Enabled();
};

}  // namespace engine::sdk
