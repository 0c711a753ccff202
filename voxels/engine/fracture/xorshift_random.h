#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace quillast::voxel_engine::destructions::jobs {

// The fracture's private generator: 32-bit xorshift (13, 17, 5). Its draws are part of the
// fracture's contract, so that one hit gives the same debris on every machine.
struct XorshiftRandom {
  uint32_t state = 1;

  // The state starts one step past the seed.
  explicit XorshiftRandom(uint32_t seed) : state(Step(seed)) {}

  static constexpr uint32_t Step(uint32_t s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }

  // Hands out the current state and advances.
  uint32_t NextState() {
    const uint32_t s = state;
    state = Step(s);
    return s;
  }

  // A draw in [a, b): a + (s * (b - a)) >> 32, all unsigned.
  int32_t NextInt(int32_t a, int32_t b) {
    const uint64_t span =
        static_cast<uint32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
    const uint64_t scaled = (static_cast<uint64_t>(NextState()) * span) >> 32;
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(scaled));
  }

  // |x + y + z + radius| + 1 in wrapping 32-bit arithmetic; the most negative sum stays as it is
  // under the absolute value.
  static constexpr uint32_t SeedFor(glm::ivec3 localPoint, int32_t radius) {
    const uint32_t sum = static_cast<uint32_t>(localPoint.x) + static_cast<uint32_t>(localPoint.y) +
                         static_cast<uint32_t>(localPoint.z) + static_cast<uint32_t>(radius);
    const uint32_t magnitude = (sum & 0x80000000u) != 0 && sum != 0x80000000u ? 0u - sum : sum;
    return magnitude + 1u;
  }
};

}  // namespace quillast::voxel_engine::destructions::jobs
