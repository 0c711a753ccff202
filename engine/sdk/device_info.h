#pragma once

#include <filesystem>
#include <string>

namespace engine::sdk {

enum class OperatingSystemFamily { Other, MacOSX, Windows, Linux };

// The family's name as analytics and logs show it ("Linux").
const char* OperatingSystemFamilyName(OperatingSystemFamily family);

// What the device says about itself. Sizes are in megabytes; 0 or empty when unknown.
struct DeviceFacts {
  std::string graphicsDeviceName;
  std::string processorType;
  int systemMemorySize = 0;
  int graphicsMemorySize = 0;
  std::string deviceName;
  std::string deviceModel;
  std::string operatingSystem;
  OperatingSystemFamily operatingSystemFamily = OperatingSystemFamily::Other;
};

// The device the game runs on: fixed facts, and the free space of its storage, which changes.
class IDeviceInfo {
 public:
  virtual ~IDeviceInfo() = default;
  virtual const DeviceFacts& Facts() const = 0;
  // Free space of the storage the game keeps its data on, in megabytes; 0 when unknown.
  virtual int StorageAvailable() const = 0;
};

// This machine: the facts are read once, at construction; free space is asked at each call.
class SystemDeviceInfo final : public IDeviceInfo {
 public:
  // `dataDirectory` is where free space is measured. The graphics device name comes from the
  // renderer, when one has told it.
  explicit SystemDeviceInfo(std::filesystem::path dataDirectory,
                            std::string graphicsDeviceName = {});

  const DeviceFacts& Facts() const override { return facts_; }
  int StorageAvailable() const override;

 private:
  std::filesystem::path dataDirectory_;
  DeviceFacts facts_;
};

// A device for tests: whatever the test sets.
class FakeDeviceInfo final : public IDeviceInfo {
 public:
  const DeviceFacts& Facts() const override { return facts; }
  int StorageAvailable() const override { return storageAvailable; }

  DeviceFacts facts;
  int storageAvailable = 0;
};

// Reads the facts of this machine (processor, memory, system name and version, host name,
// product name). Each fact that cannot be read stays empty or 0.
DeviceFacts ReadDeviceFacts();

// The machine's memory in megabytes (the facts' systemMemorySize); 0 when unknown.
int SystemMemoryMegabytes();

}  // namespace engine::sdk
