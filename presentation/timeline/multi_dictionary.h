#pragma once

#include <map>
#include <vector>

namespace tarnwell::timeline {

// A key to a list of values; values under one key keep their order of addition.
template <class K, class V>
class MultiDictionary {
 public:
  std::map<K, std::vector<V>> Dictionary;

  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (const auto& [k, v] : Dictionary) keys.push_back(k);
    return keys;
  }
  void Add(const K& key, V value) { Dictionary[key].push_back(std::move(value)); }
  // The key's list, or none (not an empty list) for an absent key.
  const std::vector<V>* Get(const K& key) const {
    auto it = Dictionary.find(key);
    return it == Dictionary.end() ? nullptr : &it->second;
  }
  bool ContainsKey(const K& key) const { return Dictionary.count(key) != 0; }
};

}  // namespace tarnwell::timeline
