/*
 * Files components by dynamic type and answers type queries from cached lists of matching groups.
 * Each component stores its own group and slot, so removal needs no search. Matching extends a
 * query's cache as new groups appear.
 */
#include "engine/scene/component_index.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/component.h"

namespace engine::scene {

void ComponentIndex::Add(Component& c) {
  if (c.indexSlot_ >= 0) return;
  const std::type_index type(typeid(c));
  auto [it, inserted] = groupOf_.try_emplace(type, static_cast<int>(groups_.size()));
  if (inserted) groups_.push_back(std::make_unique<Group>());
  Group& g = *groups_[it->second];
  c.indexGroup_ = it->second;
  c.indexSlot_ = static_cast<int>(g.items.size());
  // Serials grow across all groups, which lets Merged restore the order of adding.
  c.indexSerial_ = nextSerial_++;
  g.items.push_back(&c);
}

void ComponentIndex::Remove(Component& c) {
  if (c.indexSlot_ < 0) return;
  Group& g = *groups_[c.indexGroup_];
  // Clearing the slot instead of erasing it keeps the other components' slot numbers valid.
  g.items[c.indexSlot_] = nullptr;
  c.indexSlot_ = -1;
  // Both limits must be passed: a group of 200 slots compacts at its 51st hole (204 > 200), one of
  // 100 slots at its 33rd.
  if (++g.holes > 32 && g.holes * 4 > g.items.size()) Compact(g);
}

void ComponentIndex::Compact(Group& g) {
  std::size_t out = 0;
  for (Component* c : g.items) {
    if (!c) continue;
    c->indexSlot_ = static_cast<int>(out);
    g.items[out++] = c;
  }
  g.items.resize(out);
  g.holes = 0;
}

Component* ComponentIndex::FirstLive(const Group& g) {
  for (Component* c : g.items)
    if (c) return c;
  return nullptr;
}

const std::vector<int>& ComponentIndex::Matching(std::type_index query,
                                                 bool (*derives)(const Component&)) {
  Query& q = queries_[query];
  // Groups created since the last query start at 0, unknown. Groups are never removed, so indices
  // already cached stay valid.
  q.state.resize(groups_.size(), 0);
  // A group is classified by any one of its members: they all share one dynamic type. Empty
  // groups wait until they hold something.
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (q.state[i] != 0) continue;
    const Component* sample = FirstLive(*groups_[i]);
    if (!sample) continue;
    q.state[i] = derives(*sample) ? 1 : -1;
    if (q.state[i] > 0) q.matching.push_back(static_cast<int>(i));
  }
  return q.matching;
}

std::vector<Component*> ComponentIndex::Merged(const std::vector<int>& groups) const {
  std::vector<Component*> all;
  for (int i : groups) {
    for (Component* c : groups_[i]->items)
      if (c) all.push_back(c);
  }
  std::sort(all.begin(), all.end(),
            [](const Component* a, const Component* b) { return a->indexSerial_ < b->indexSerial_; });
  return all;
}

}  // namespace engine::scene
