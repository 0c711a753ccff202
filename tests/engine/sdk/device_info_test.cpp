/*
 * Asks the running machine for its facts, free storage and memory use, and checks them loosely
 * since the values differ by host. The expected family and name prefix tie the first test to
 * Linux.
 */
#include "engine/sdk/device_info.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdk/heap_usage.h"
#include "engine/sdk/storage_space.h"

namespace {

namespace sdk = engine::sdk;

TEST(DeviceInfo, ThisMachineReportsItsFactsAndStorage) {
  const sdk::SystemDeviceInfo device(std::filesystem::temp_directory_path(), "Test Renderer");
  const sdk::DeviceFacts& facts = device.Facts();
  EXPECT_EQ(facts.operatingSystemFamily, sdk::OperatingSystemFamily::Linux);
  EXPECT_STREQ(sdk::OperatingSystemFamilyName(facts.operatingSystemFamily), "Linux");
  EXPECT_EQ(facts.operatingSystem.rfind("Linux ", 0), 0u);
  EXPECT_GT(facts.systemMemorySize, 0);
  EXPECT_EQ(facts.graphicsDeviceName, "Test Renderer");
  EXPECT_EQ(facts.graphicsMemorySize, 0);
  EXPECT_GE(device.StorageAvailable(), 0);
}

// A path that can't be queried gives 0 instead of an exception.
TEST(DeviceInfo, StorageOfAPathThatCannotBeAskedIsZero) {
  EXPECT_EQ(sdk::AvailableStorageMegabytes("/no/such/folder/anywhere"), 0);
  EXPECT_GE(sdk::AvailableStorageMegabytes(std::filesystem::temp_directory_path()), 0);
}

}  // namespace

namespace {

TEST(HeapUsage, TheResidentSetIsReadAndGrowsWithTouchedMemory) {
  const std::size_t before = engine::sdk::HeapBytesInUse();
  EXPECT_GT(before, 0u);
  // Filling with 1 writes to the whole 64 MiB, so its pages become resident; asking for just 32
  // MiB of growth leaves slack.
  std::vector<char> block(64u << 20, 1);
  EXPECT_GE(engine::sdk::HeapBytesInUse(), before + (32u << 20)) << int(block[4096]);
}

}  // namespace
