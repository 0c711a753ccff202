/*
 * Holds the settings of the platform services, crash reporter and analytics switch in one
 * process-wide State, which their static methods reach through Current(). The dependency check
 * does no probing: it returns the status last given to SetCheckResult, or Available if none was
 * given. DefaultInstance only raises a flag for DefaultInstanceMade to report.
 */
#include "engine/sdk/platform_services.h"

namespace engine::sdk {
namespace {

struct State {
  DependencyStatus checkResult = DependencyStatus::Available;
  bool defaultInstance = false;
  bool crashesFatal = false;
  bool collection = false;
};

// The local static is built on the first call, so code that runs during static initialisation can
// use it too.
State& Current() {
  static State state;
  return state;
}

}  // namespace

std::string ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration, which gets the same text as UnavailableOther.
  return "UnavailableOther";
}

tasks::Task<DependencyStatus> PlatformServices::CheckAndFixDependenciesAsync() {
  co_return Current().checkResult;
}

void PlatformServices::DefaultInstance() {
  Current().defaultInstance = true;
}

bool PlatformServices::DefaultInstanceMade() {
  return Current().defaultInstance;
}

void PlatformServices::SetCheckResult(DependencyStatus status) {
  Current().checkResult = status;
}

void PlatformServices::Reset() {
  // Assigning a fresh State restores the defaults written in the struct, so a field added there is
  // reset too.
  Current() = State{};
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool fatal) {
  Current().crashesFatal = fatal;
}

bool CrashReporter::ReportUncaughtExceptionsAsFatal() {
  return Current().crashesFatal;
}

void AnalyticsCollection::SetEnabled(bool enabled) {
  Current().collection = enabled;
}

bool AnalyticsCollection::Enabled() {
  return Current().collection;
}

}  // namespace engine::sdk
