#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/random.h"

// Array, list and callback members of the game's shared extension functions. Arrays are
// std::vector; operations that "make a new array" return one and leave the argument alone.
namespace Extensions {

// A copy one longer with `element` at `index`; a negative index appends. An index past the
// length is an argument error.
template <class T>
std::vector<T> Add(const std::vector<T>& array, const T& element, int index) {
  if (index > static_cast<int>(array.size())) {
    throw std::invalid_argument("Add: index " + std::to_string(index) + " is past the length " +
                                std::to_string(array.size()));
  }
  std::vector<T> out(array);
  const auto at = index < 0 ? out.end() : out.begin() + index;
  out.insert(at, element);
  return out;
}

// A copy without every occurrence of `element`, shorter by their count; the same array when it
// does not occur.
template <class T>
std::vector<T> Remove(const std::vector<T>& array, const T& element) {
  std::vector<T> out(array);
  std::erase(out, element);
  return out;
}

// A copy one shorter without the element at `index`, which must lie within the array.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
  if (index < 0 || index >= static_cast<int>(array.size())) {
    throw std::invalid_argument("RemoveAt: index " + std::to_string(index) +
                                " is outside an array of " + std::to_string(array.size()));
  }
  std::vector<T> out(array);
  out.erase(out.begin() + index);
  return out;
}

template <class T>
bool Contains(const std::vector<T>& array, const T& element) {
  return std::find(array.begin(), array.end(), element) != array.end();
}

// The element at a uniformly drawn index; an empty collection is an argument error.
template <class C>
auto& GetRandom(engine::scene::Random& random, C& collection) {
  const auto count = static_cast<int>(std::size(collection));
  if (count == 0) throw std::invalid_argument("GetRandom: the collection is empty");
  return collection[static_cast<std::size_t>(random.Range(0, count))];
}

// True at the first empty (null or gone) element, whose index goes to `nullRefIndex`; else -1.
template <class T>
bool IsAnyNullInside(const std::vector<T>& array, int& nullRefIndex) {
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (!array[i]) {
      nullRefIndex = static_cast<int>(i);
      return true;
    }
  }
  nullRefIndex = -1;
  return false;
}

template <class T>
bool IsNullOrEmpty(const std::vector<T>* collection) {
  return !collection || collection->empty();
}

template <class... A, class... P>
void InvokeSafely(const std::function<void(A...)>& action, P&&... args) {
  if (action) action(std::forward<P>(args)...);
}

}  // namespace Extensions
