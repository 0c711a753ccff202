#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quillast::analytics {

// The error of a map or set given a key it already holds; the message names the key.
class DuplicateKeyError : public std::invalid_argument {
 public:
  explicit DuplicateKeyError(const std::string& key)
      : std::invalid_argument("An item with the same key has already been added. Key: " + key),
        key_(key) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

// A text-keyed map that enumerates in insertion order. Its maps are small (an event's
// parameters), so lookup is a scan.
template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Add(entry.first, entry.second);
  }

  const V* Find(const std::string& key) const {
    for (const Entry& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  V* Find(const std::string& key) {
    return const_cast<V*>(static_cast<const OrderedMap&>(*this).Find(key));
  }
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }

  // Adds a new key; a key already present fails with DuplicateKeyError.
  void Add(std::string key, V value) {
    if (Contains(key)) throw DuplicateKeyError(key);
    entries_.emplace_back(std::move(key), std::move(value));
  }
  // Overwrites a present key in place, or appends a new one.
  void Set(const std::string& key, V value) {
    for (Entry& entry : entries_) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(key, std::move(value));
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(std::size_t n) { entries_.reserve(n); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

using StringMap = OrderedMap<std::string>;

}  // namespace quillast::analytics
