/*
 * Checks which device facts the parameter provider reports and when it reads them, and how the
 * debug provider logs an event. A fake device supplies fixed facts that the tests change between
 * calls, which separates values read at each call from the one kept since Initialize. The debug
 * provider is watched through a log capture and a subscriber, so the order of message and
 * notification can be seen.
 */
#include "telemetry/analytics/device_info_provider.h"

#include <gtest/gtest.h>

#include "engine/render/quality_settings.h"
#include "engine/sdk/device_info.h"
#include "telemetry/analytics/debug_log_analytics_provider.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace {

using namespace analytics_test;

std::shared_ptr<engine::sdk::FakeDeviceInfo> Device() {
  auto device = std::make_shared<engine::sdk::FakeDeviceInfo>();
  // Memory and storage sizes all differ, so a value reported under the wrong id shows up in the
  // comparison.
  device->facts = {"Test GPU", "Test CPU", 8192,        1024,
                   "host",     "Model X",  "Linux 6.1", engine::sdk::OperatingSystemFamily::Linux};
  device->storageAvailable = 500;
  return device;
}

// Several facts answer to two ids, such as the GPU name under both gpu_name_at_device and
// device_gpu, and both must agree.
TEST(DeviceInfoProvider, AnswersItsFourteenIdsInOrderReadAtEachCall) {
  auto device = Device();
  qa::DeviceInfoProvider provider(device);
  provider.Initialize();
  std::vector<std::pair<std::string, qa::ParameterValue>> values;
  for (const std::string& id : provider.ParametersId())
    values.emplace_back(id, provider.GetValue(id));
  const std::vector<std::pair<std::string, qa::ParameterValue>> expected = {
      {"gpu_name_at_device", std::string("Test GPU")},
      {"cpu_name_at_device", std::string("Test CPU")},
      {"total_ram_at_device", 8192},
      {"total_gpu_ram_at_device", 1024},
      {"device_name", std::string("host")},
      {"device_model", std::string("Model X")},
      {"device_os_name", std::string("Linux")},
      {"device_os_version", std::string("Linux 6.1")},
      {"device_gpu", std::string("Test GPU")},
      {"device_cpu", std::string("Test CPU")},
      {"device_total_ram", 8192},
      {"device_total_gpu_ram", 1024},
      {"device_storage_available", 500},
      {"game_quality_settings", std::string("Default")}};
  // Compares order, ids and values together. The kind of value counts too: 8192 must come back as
  // a number, not as the text "8192".
  EXPECT_EQ(values, expected);

  // Changed without another Initialize: the answer has to go from 500 to 499 at the next call.
  device->storageAvailable = 499;
  EXPECT_EQ(provider.GetValue("device_storage_available"), qa::ParameterValue(499));
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the message and throws again, so that the outer macro can still
          // check the exception type.
          provider.GetValue("device_battery");
        } catch (const qa::AnalyticsServiceException& e) {
          EXPECT_STREQ(e.what(),
                       "Parameters provider DeviceInfoProvider, not contains value for key: "
                       "device_battery");
          throw;
        }
      },
      qa::AnalyticsServiceException);
}

TEST(DeviceInfoProvider, TheSystemFamilyIsCachedByInitialize) {
  auto device = Device();
  device->facts.operatingSystemFamily = engine::sdk::OperatingSystemFamily::Windows;
  qa::DeviceInfoProvider provider(device);
  provider.Initialize();
  // Unlike the storage size, this change must stay hidden until Initialize runs again: the answer
  // remains Windows, then becomes MacOSX.
  device->facts.operatingSystemFamily = engine::sdk::OperatingSystemFamily::MacOSX;
  EXPECT_EQ(provider.GetValue("device_os_name"), qa::ParameterValue(std::string("Windows")));
  provider.Initialize();
  EXPECT_EQ(provider.GetValue("device_os_name"), qa::ParameterValue(std::string("MacOSX")));
}

TEST(DebugLogAnalyticsProvider, EachEventGivesOneLogMessageThenOneNotification) {
  LogCapture log;
  qa::DebugLogAnalyticsProvider provider;
  std::vector<std::string> order;
  provider.OnEventSent().Subscribe([&](qa::IAnalyticsProvider* sender, const qa::IEvent* event) {
    EXPECT_EQ(sender, &provider);
    // Notes how many messages were logged by the time of the notification. "after 1" proves that
    // the message came first; the reverse order would give "after 0".
    order.push_back("sent " + event->Id() + " after " + std::to_string(log.infos.size()));
  });
  provider.SendEvent(qa::Event("E", qa::EventType::Generic, qa::ParameterMap{{"a", 1}}, {}));
  EXPECT_EQ(log.infos,
            (std::vector<std::string>{"Analytic Event:\nId: E,Parameters:,\nKey: a, Value: 1\n"}));
  EXPECT_EQ(order, (std::vector<std::string>{"sent E after 1"}));
}

}  // namespace
