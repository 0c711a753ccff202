#pragma once

#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace quillast::analytics {

enum class EventType : std::int32_t { Generic = 0, Funnel = 1 };

NLOHMANN_JSON_SERIALIZE_ENUM(EventType,
                             {{EventType::Generic, "Generic"}, {EventType::Funnel, "Funnel"}})

// One step of a funnel: its position label (sent with the step) and its id.
struct StepIndexPair {
  std::string index;
  std::string step;
  bool operator==(const StepIndexPair&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StepIndexPair, index, step)

struct AnalyticServiceSettings {
  AnalyticServiceSettings() = default;
  AnalyticServiceSettings(bool suppressExceptions, std::string funnelEvenParameter,
                          std::string funnelEventStepParameter,
                          std::string funnelEventIndexParameter)
      : SuppressExceptions(suppressExceptions),
        FunnelEventStepParameter(std::move(funnelEventStepParameter)),
        FunnelEvenParameter(std::move(funnelEvenParameter)),
        FunnelEventIndexParameter(std::move(funnelEventIndexParameter)) {}

  bool SuppressExceptions = false;
  std::string FunnelEventStepParameter = "step_id";
  std::string FunnelEvenParameter = "funnel_id";  // carries the funnel id
  std::string FunnelEventIndexParameter = "index";
};

// The names of the funnel parameters, shared by the whole process: the last service built sets
// them, and every funnel check and funnel send reads them here.
struct AnalyticServiceConstants {
  static constexpr const char* FunnelEventPrefix = "funnel_event_pass_mark";
  static constexpr const char* DefaultFunnelStepParameter = "step_id";
  static constexpr const char* DefaultFunnelParameter = "funnel_id";
  static constexpr const char* DefaultFunnelIndexParameter = "index";

  static inline std::string FunnelParameter = DefaultFunnelParameter;
  static inline std::string FunnelStepParameter = DefaultFunnelStepParameter;
  static inline std::string FunnelIndexParameter = DefaultFunnelIndexParameter;
};

// Every failure the analytics package reports.
class AnalyticsServiceException : public std::runtime_error {
 public:
  AnalyticsServiceException() : std::runtime_error("Analytics service error.") {}
  explicit AnalyticsServiceException(const std::string& message) : std::runtime_error(message) {}
  AnalyticsServiceException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}

  std::exception_ptr InnerException() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

}  // namespace quillast::analytics
