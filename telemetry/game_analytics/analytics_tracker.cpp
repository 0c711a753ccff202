#include "telemetry/game_analytics/analytics_tracker.h"

#include "engine/scene/log.h"

namespace tarnwell::analytics {
namespace {

constexpr std::string_view kPrefix = "<color=blue>[Analytics]</color> <b>";

std::string AmountsText(std::string_view label, int amount, int total, std::string_view placement) {
  return std::string(label) + ": " + std::to_string(amount) + ", total: " + std::to_string(total) +
         ", placement: " + std::string(placement);
}

}  // namespace

void AnalyticsTracker::TrackSoftIncome(int income, int total, std::string_view placement) {
  Track("SoftIncome", AmountsText("Income", income, total, placement));
}

void AnalyticsTracker::TrackSoftOutcome(int outcome, int total, std::string_view placement) {
  Track("SoftOutcome", AmountsText("Outcome", outcome, total, placement));
}

std::string AnalyticsTracker::FormatLine(std::string_view name, std::string_view data) {
  return FormatLine(name) + " " + std::string(data);
}

std::string AnalyticsTracker::FormatLine(std::string_view name) {
  return std::string(kPrefix) + std::string(name) + "</b>.";
}

void AnalyticsTracker::Track(std::string_view name, std::string_view data) {
  engine::scene::Log(FormatLine(name, data));
}

}  // namespace tarnwell::analytics
