#pragma once

#include <cstddef>

namespace engine::sdk {

// The memory the game holds, in bytes: the process's resident set, read from /proc/self/statm.
// It stands in for a collector's heap figure. The resident set is chosen over the allocator's own
// statistics because those walk every free block (milliseconds with a fragmented heap), while the
// kernel keeps the resident count ready; it changes nothing and costs a few microseconds.
// 0 when it cannot be read.
std::size_t HeapBytesInUse();

}  // namespace engine::sdk
