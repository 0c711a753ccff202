/*
 * Checks the lookup of texts attached to enum values through specialised tables. Each
 * specialisation lists its members in kValues, and three lookup functions read that table and must
 * agree with one another. A value with no text, or one that names no member, gives null instead of
 * an error.
 */
#include "core/utils/enum_extensions.h"

#include <gtest/gtest.h>

#include <string>

namespace test_enums {
// Alias has the same value as Shop, so at run time the two cannot be told apart.
enum class Placement { None, Shop, Revive, Alias = Shop };
enum class Plain : int { A = 1, B = 2 };
}  // namespace test_enums

template <>
struct tarnwell::utils::enum_extensions::EnumStringValues<test_enums::Placement> {
  using E = test_enums::Placement;
  // Order matters: Shop stands before Alias, so a lookup of their common value finds "shop_offer"
  // and never "alias".
  static constexpr EnumMember<E> kValues[] = {
      {E::None, "None", {}},
      {E::Shop, "Shop", {"shop_offer"}},
      {E::Revive, "Revive", {"revive"}},
      {E::Alias, "Alias", {"alias"}},
  };
};

template <>
struct tarnwell::utils::enum_extensions::EnumStringValues<test_enums::Plain> {
  using E = test_enums::Plain;
  // The shorter pair form carries no member names. B is left out, so its lookup must give null.
  static constexpr std::pair<E, EnumStringValue> kValues[] = {{E::A, {"a"}}};
};

namespace {

namespace ee = tarnwell::utils::enum_extensions;
using test_enums::Placement;
using test_enums::Plain;

TEST(EnumExtensionsTest, TextsOfMembersNamedByTheValue) {
  struct Case {
    Placement value;
    const char* text;  // null: none
  } cases[] = {
      {Placement::None, nullptr},  // a member without a text
      {Placement::Shop, "shop_offer"},
      {Placement::Alias, "shop_offer"},  // the value names the first member listed with it
      {Placement::Revive, "revive"},
      {static_cast<Placement>(42), nullptr},  // names no member
  };
  for (const Case& c : cases) {
    const char* text = ee::GetStringValue(c.value);
    const bool has = ee::HaveAttribute<ee::EnumStringValue>(c.value);
    const auto* attribute = ee::GetAttributeFromEnumValue<ee::EnumStringValue>(c.value);
    if (!c.text) {
      // A scoped enum has no stream output of its own, so the cast makes the failing value
      // printable.
      EXPECT_EQ(text, nullptr) << static_cast<int>(c.value);
      EXPECT_FALSE(has);
      EXPECT_EQ(attribute, nullptr);
    } else {
      ASSERT_NE(text, nullptr) << static_cast<int>(c.value);
      EXPECT_EQ(std::string(text), c.text);
      EXPECT_TRUE(has);
      ASSERT_NE(attribute, nullptr);
      EXPECT_EQ(std::string(attribute->StringValue), c.text);
    }
  }
}

TEST(EnumExtensionsTest, TablesWithoutMemberNamesReadAlike) {
  EXPECT_EQ(std::string(ee::GetStringValue(Plain::A)), "a");
  EXPECT_EQ(ee::GetStringValue(Plain::B), nullptr);
}

}  // namespace
