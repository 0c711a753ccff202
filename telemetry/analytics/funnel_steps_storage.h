#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace engine::scene {
class SettingsStore;
}

namespace quillast::analytics {

// The passed steps of one funnel.
class IFunnelStepsStorage {
 public:
  virtual ~IFunnelStepsStorage() = default;
  virtual const std::string& FunnelId() const = 0;
  virtual void Clear() = 0;
  virtual void AddStep(const std::string& stepId) = 0;
  virtual bool ContainsStep(const std::string& stepId) const = 0;
};

// The stored form of a funnel's passed steps.
struct FunnelStepsData {
  std::vector<std::string> steps;
};

// Passed steps kept in the settings store under "funnel_event_pass_mark-" + the funnel id, as
// compact JSON {"steps":[...]} in the order the steps were first passed. The record is read
// once, at construction; from then on the set in memory is the truth.
class FunnelStepsStorage final : public IFunnelStepsStorage {
 public:
  FunnelStepsStorage(std::string funnelId, engine::scene::SettingsStore& store);

  const std::string& FunnelId() const override { return funnelId_; }
  // Forgets every step and deletes the record.
  void Clear() override;
  // Writes the record only when the step is new.
  void AddStep(const std::string& stepId) override;
  bool ContainsStep(const std::string& stepId) const override;

  std::string Key() const;
  // A damaged record is logged with its key and read as no steps.
  void ReadData();
  void SaveData();

 private:
  std::string funnelId_;
  engine::scene::SettingsStore* store_;
  std::vector<std::string> order_;
  std::unordered_set<std::string> steps_;
};

// The storage of a funnel whose steps are not kept between runs: it remembers nothing, so every
// step is sent as new. Complete as it stands.
class StubFunnelStepsStorage final : public IFunnelStepsStorage {
 public:
  const std::string& FunnelId() const override { return funnelId_; }
  void Clear() override {}
  void AddStep(const std::string&) override {}
  bool ContainsStep(const std::string&) const override { return false; }

 private:
  std::string funnelId_;
};

}  // namespace quillast::analytics
