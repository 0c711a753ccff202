#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Extensions {

// The UTF-16 code units of UTF-8 text, two bytes each, low byte first. Text that is not UTF-8 is
// an argument error naming the byte offset.
std::vector<std::uint8_t> GetBytes(std::string_view str);
// The reverse: UTF-16LE bytes back to UTF-8 text. An odd count or an unpaired surrogate is an
// argument error naming the offset.
std::string GetString(std::span<const std::uint8_t> bytes);

}  // namespace Extensions
