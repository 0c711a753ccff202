#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

namespace tarnwell::utils::enum_extensions {

// The text attached to one enum member; a null StringValue means the member carries none.
struct EnumStringValue {
  const char* StringValue = nullptr;
};

// One member of an enumeration: its value, its name and its text.
template <class E>
struct EnumMember {
  E Value;
  const char* Name;
  EnumStringValue Attribute;
};

// Specialise for an enum E to attach texts to its members, with or without their names:
//   template <> struct EnumStringValues<E> {
//     static constexpr EnumMember<E> kValues[] = {{E::A, "A", {"a"}}, ...};
//     // or: static constexpr std::pair<E, EnumStringValue> kValues[] = {{E::A, {"a"}}, ...};
//   };
// Members left out of the table carry no text. Where two members share a value, the first one
// listed is the one the value names.
template <class E>
struct EnumStringValues;

namespace detail {
template <class E>
E ValueOf(const EnumMember<E>& m) {
  return m.Value;
}
template <class E>
E ValueOf(const std::pair<E, EnumStringValue>& m) {
  return m.first;
}
template <class E>
const EnumStringValue& AttributeOf(const EnumMember<E>& m) {
  return m.Attribute;
}
template <class E>
const EnumStringValue& AttributeOf(const std::pair<E, EnumStringValue>& m) {
  return m.second;
}
}  // namespace detail

// The attribute of type T on the member `value` names, or null when the member carries none or
// the value names no member.
template <class T, class E>
requires std::is_enum_v<E>
const T* GetAttributeFromEnumValue(E value) {
  static_assert(std::is_same_v<T, EnumStringValue>, "enum members carry only EnumStringValue");
  const auto& values = EnumStringValues<E>::kValues;
  const auto it = std::find_if(std::begin(values), std::end(values),
                               [value](const auto& m) { return detail::ValueOf(m) == value; });
  if (it == std::end(values) || !detail::AttributeOf(*it).StringValue) return nullptr;
  return &detail::AttributeOf(*it);
}

template <class T, class E>
requires std::is_enum_v<E>
bool HaveAttribute(E value) {
  return GetAttributeFromEnumValue<T>(value) != nullptr;
}

// The text attached to the member `value` names, or null when there is none.
template <class E>
requires std::is_enum_v<E>
const char* GetStringValue(E value) {
  const EnumStringValue* attribute = GetAttributeFromEnumValue<EnumStringValue>(value);
  return attribute ? attribute->StringValue : nullptr;
}

}  // namespace tarnwell::utils::enum_extensions
