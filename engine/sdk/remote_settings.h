#pragma once

#include <map>
#include <string>

namespace engine::sdk {

// Stand-in for a remote settings service: texts by key. The game has none, so every text is
// empty; tests give it texts.
class RemoteSettings {
 public:
  // The text under `key`; empty when there is none.
  std::string GetText(const std::string& key) const;
  void SetText(const std::string& key, std::string text) { texts_[key] = std::move(text); }
  // How often a text was asked for.
  int ReadCount() const { return reads_; }

 private:
  std::map<std::string, std::string> texts_;
  mutable int reads_ = 0;
};

}  // namespace engine::sdk
