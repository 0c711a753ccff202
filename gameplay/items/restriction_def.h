#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace tarnwell::core::restrictions {

// A condition record set up in configuration (player level at least 5, ...).
class IRestrictionDef {
 public:
  virtual ~IRestrictionDef() = default;
};

// A configuration array of records; an entry may be empty.
using RestrictionList = std::vector<std::shared_ptr<const IRestrictionDef>>;

// Decides records of exactly one type.
class IRestrictionProcessor {
 public:
  virtual ~IRestrictionProcessor() = default;
  virtual std::type_index RestrictionType() const = 0;
  virtual bool IsPasses(const IRestrictionDef& restriction) = 0;
};

// The base of a processor for record type T. Handing it a record that is not a T is a
// programming error and throws std::bad_cast.
template <class T>
class RestrictionProcessor : public IRestrictionProcessor {
 public:
  std::type_index RestrictionType() const override { return typeid(T); }
  bool IsPasses(const IRestrictionDef& restriction) override {
    return IsPasses(dynamic_cast<const T&>(restriction));
  }
  virtual bool IsPasses(const T& restriction) = 0;
};

}  // namespace tarnwell::core::restrictions
