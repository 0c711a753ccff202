/*
 * Converts between UTF-8 text and UTF-16 bytes, strictly both ways: malformed input throws through
 * Fail instead of being replaced. GetBytes decodes code points with DecodeUtf8 and emits them with
 * PutUnit; GetString joins surrogate pairs and re-encodes with PutUtf8.
 */
#include "core/utils/extensions/string_extensions.h"

#include <stdexcept>

namespace Extensions {
namespace {

[[noreturn]] void Fail(const char* what, std::size_t offset, const char* problem) {
  throw std::invalid_argument(std::string(what) + ": " + problem + " at byte offset " +
                              std::to_string(offset));
}

// Decodes one code point starting at `i`; advances `i` past it.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  const auto lead = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    Fail("GetBytes", start, "text is not UTF-8");
  }
  // The lead byte counts too, so the bytes left must exceed extra: a three-byte lead (extra 2)
  // with 2 bytes left is cut. This keeps the loop below inside the view.
  if (s.size() - start <= static_cast<std::size_t>(extra)) Fail("GetBytes", start, "cut sequence");
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[start + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) Fail("GetBytes", start, "text is not UTF-8");
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest code point each length may carry, indexed by extra. C0 80 decodes to 0, below
  // 0x80, so that overlong form is refused.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    Fail("GetBytes", start, "text is not UTF-8");
  }
  i = start + static_cast<std::size_t>(extra) + 1;
  return cp;
}

void PutUnit(std::vector<std::uint8_t>& out, char32_t unit) {
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
}

void PutUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::vector<std::uint8_t> GetBytes(std::string_view str) {
  std::vector<std::uint8_t> out;
  // Two output bytes per input byte is the upper bound, reached by ASCII and by four-byte
  // sequences.
  out.reserve(str.size() * 2);
  for (std::size_t i = 0; i < str.size();) {
    const char32_t cp = DecodeUtf8(str, i);
    if (cp < 0x10000) {
      PutUnit(out, cp);
    } else {
      // For U+1F600, subtracting 0x10000 leaves 0xF600; its top ten bits, 0x3D, give 0xD83D and
      // its low ten, 0x200, give 0xDE00.
      PutUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
      PutUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string GetString(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 2 != 0) Fail("GetString", bytes.size() - 1, "odd byte count");
  auto unit = [&](std::size_t at) -> char32_t { return bytes[at] | (bytes[at + 1] << 8); };
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    // A valid low half is consumed together with its high half below, so one seen here has no
    // partner.
    if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("GetString", i, "unpaired surrogate");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      // At the end of the input low becomes 0, which fails the range test, so a trailing high half
      // is reported without reading past the span.
      const char32_t low = i + 2 < bytes.size() ? unit(i + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF) Fail("GetString", i, "unpaired surrogate");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    PutUtf8(out, cp);
  }
  return out;
}

}  // namespace Extensions
