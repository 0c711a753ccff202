#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarnwell::testing {

// True when every present entry (anything with a Name) is in the full order, once, and in that
// order: entries whose part is not built yet are simply absent.
template <class Entry>
::testing::AssertionResult FollowsOrder(const std::vector<Entry>& present,
                                        const std::vector<std::string>& full) {
  auto at = full.begin();
  for (const Entry& entry : present) {
    const auto found = std::find(at, full.end(), entry.Name);
    if (found == full.end()) {
      return ::testing::AssertionFailure()
             << entry.Name << " is out of order or not an entry of the list";
    }
    at = found + 1;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tarnwell::testing
