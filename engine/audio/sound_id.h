#pragma once

#include <cstdint>
#include <string_view>

namespace engine::audio {

using SoundId = std::uint32_t;
using PlayingId = std::uint32_t;

// No event, state or parameter has this id; a post that plays nothing returns it.
inline constexpr PlayingId kInvalidPlayingId = 0;

// The id of a sound project name: 32-bit FNV-1 of the name in lower case (ASCII), so names are
// matched whatever their case.
constexpr SoundId GetIdFromString(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    const auto lower = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    hash = hash * 16777619u;
    hash ^= lower;
  }
  return hash;
}

}  // namespace engine::audio
