#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarnwell::utils::enum_extensions {

// The text attached to one enum member; a null StringValue means the member carries none.
struct EnumStringValue {
  const char* StringValue = nullptr;
};

// Specialise for an enum E to attach texts to its members:
//   template <> struct EnumStringValues<E> {
//     static constexpr std::pair<E, EnumStringValue> kValues[] = {{E::A, {"a"}}, ...};
//   };
// Members left out of the table carry no text.
template <class E>
struct EnumStringValues;

// The text attached to the member `value` names, or null when the member carries none or the
// value names no member.
template <class E>
const char* GetStringValue(E value) {
  const auto& values = EnumStringValues<E>::kValues;
  const auto it = std::find_if(std::begin(values), std::end(values),
                               [value](const auto& entry) { return entry.first == value; });
  return it == std::end(values) ? nullptr : it->second.StringValue;
}

}  // namespace tarnwell::utils::enum_extensions
