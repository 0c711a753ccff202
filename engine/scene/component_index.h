#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::scene {

class Component;

// Every component of a world, grouped by its dynamic type, so that a search by type visits only
// the components of the types that derive from it instead of walking every object. Each group
// keeps its components in the order they were made; results that span several groups are merged
// back into that order.
class ComponentIndex {
 public:
  ComponentIndex() = default;
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  void Add(Component& c);
  void Remove(Component& c);

  // Calls `visit` on each indexed component whose dynamic type derives from the queried type, in
  // the order they were made. `derives` tells whether one component is of the queried type.
  template <class Visit>
  void ForEach(std::type_index query, bool (*derives)(const Component&), Visit&& visit) {
    const std::vector<int>& groups = Matching(query, derives);
    if (groups.size() == 1) {
      for (Component* c : groups_[groups[0]]->items)
        if (c) visit(*c);
      return;
    }
    for (Component* c : Merged(groups)) visit(*c);
  }

 private:
  struct Group {
    std::vector<Component*> items;  // null where removed
    std::size_t holes = 0;
  };
  struct Query {
    std::vector<std::int8_t> state;  // per group: 0 not yet known, 1 derives, -1 does not
    std::vector<int> matching;
  };

  const std::vector<int>& Matching(std::type_index query, bool (*derives)(const Component&));
  std::vector<Component*> Merged(const std::vector<int>& groups) const;
  static Component* FirstLive(const Group& g);
  void Compact(Group& g);

  std::vector<std::unique_ptr<Group>> groups_;
  std::unordered_map<std::type_index, int> groupOf_;
  std::unordered_map<std::type_index, Query> queries_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace engine::scene
