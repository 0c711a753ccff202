#pragma once

#include <string>
#include <string_view>

namespace tarnwell::analytics {

// The game's own analytics bookkeeping. It sends nothing anywhere: every report is one
// informational line in the log.
class AnalyticsTracker {
 public:
  // Money received: the amount, what was held before, and where it came from.
  void TrackSoftIncome(int income, int total, std::string_view placement = "");
  // Money spent: the amount, what was held before, and what it went to.
  void TrackSoftOutcome(int outcome, int total, std::string_view placement = "");

  // "<color=blue>[Analytics]</color> <b>" + name + "</b>. " + data
  static std::string FormatLine(std::string_view name, std::string_view data);
  // "<color=blue>[Analytics]</color> <b>" + name + "</b>."
  static std::string FormatLine(std::string_view name);

 private:
  static void Track(std::string_view name, std::string_view data);
};

}  // namespace tarnwell::analytics
