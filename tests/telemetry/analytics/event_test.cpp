/*
 * Builds analytics events by hand, with no service or back-end, and checks their printed text,
 * merging, copying and reformatting. Events hold their parameters in a ParameterMap, whose entries
 * print in the order they were given. The last test turns to the map itself and the error it
 * throws when a key is added twice.
 */
#include "telemetry/analytics/event.h"

#include <gtest/gtest.h>

#include "telemetry/analytics/parameters_formatters.h"

namespace {

namespace qa = quillast::analytics;
using qa::ParameterMap;

TEST(AnalyticsEvent, TextFormHasOneLinePerParameterInMapOrder) {
  // Even with no parameters the two header lines are printed in full, and nothing follows them.
  EXPECT_EQ(qa::Event("Empty", qa::EventType::Generic, ParameterMap{}, {}).ToString(),
            "Analytic Event:\nId: Empty,Parameters:,\n");
  // A nested map is held through a shared pointer to const. It prints on one line in braces, with
  // its strings unquoted.
  auto nested =
      std::make_shared<const ParameterMap>(ParameterMap{{"x", 1}, {"y", std::string("b")}});
  // One value of each kind: 2.0f loses its fraction and prints as 2, booleans are capitalised, and
  // the empty monostate prints nothing after the colon and space.
  const ParameterMap parameters{{"text", std::string("a b")},
                                {"int", -3},
                                {"float", 0.1f},
                                {"whole", 2.0f},
                                {"yes", true},
                                {"no", false},
                                {"none", std::monostate{}},
                                {"map", nested}};
  EXPECT_EQ(qa::Event("E", qa::EventType::Funnel, parameters, {}).ToString(),
            "Analytic Event:\nId: E,Parameters:,\n"
            "Key: text, Value: a b\nKey: int, Value: -3\nKey: float, Value: 0.1\n"
            "Key: whole, Value: 2\nKey: yes, Value: True\nKey: no, Value: False\n"
            "Key: none, Value: \nKey: map, Value: {x: 1, y: b}\n");
}

TEST(AnalyticsEvent, MergeOverwritesInPlaceAndAppendsTheRest) {
  qa::Event event("E", qa::EventType::Generic, ParameterMap{{"a", 1}, {"b", 2}},
                  qa::StringMap{{"token", "t"}});
  // The two events differ in id, type and token, so the checks show which side wins: "a" goes from
  // 1 to 9, "b" stays 2 and "c" arrives as 3, while everything outside the parameters remains that
  // of the receiving event.
  const qa::Event other("O", qa::EventType::Funnel, ParameterMap{{"c", 3}, {"a", 9}},
                        qa::StringMap{{"token", "other"}});
  event.Merge(other);
  EXPECT_EQ(event.Parameters(), (ParameterMap{{"a", 9}, {"b", 2}, {"c", 3}}));
  EXPECT_EQ(event.Id(), "E");
  EXPECT_EQ(event.EventType(), qa::EventType::Generic);
  EXPECT_EQ(event.CustomAttributes(), (qa::StringMap{{"token", "t"}}));
}

TEST(AnalyticsEvent, TheEventCopiesTheCallersMaps) {
  ParameterMap parameters{{"a", 1}};
  qa::Event event("E", qa::EventType::Generic, parameters, {});
  parameters.Set("a", 2);
  EXPECT_EQ(event.Parameters(), (ParameterMap{{"a", 1}}));
}

TEST(AnalyticsEvent, FormattersKeepTheMapOrPackItIntoData) {
  qa::Event event("E", qa::EventType::Generic, ParameterMap{{"a", 1}, {"b", true}}, {});
  // The address is compared, not the contents: the empty formatter must leave the same map object
  // in place, and an equal copy would fail.
  const ParameterMap* before = &event.Parameters();
  event.ReformatParameters(qa::EmptyParametersFormatter());
  EXPECT_EQ(&event.Parameters(), before);

  event.ReformatParameters(qa::JsonAllToOnePackingFormatter());
  ASSERT_EQ(event.Parameters().size(), 1u);
  // Packing leaves a single "data" entry that points to the former map. get_if gives null if the
  // value is of another kind, so the assertion below covers both the kind and the pointer before
  // it is dereferenced.
  const auto* data =
      std::get_if<std::shared_ptr<const ParameterMap>>(event.Parameters().Find("data"));
  ASSERT_TRUE(data && *data);
  EXPECT_EQ(**data, (ParameterMap{{"a", 1}, {"b", true}}));
}

TEST(AnalyticsParameterMap, AddRefusesARepeatedKeyNamingIt) {
  ParameterMap map{{"a", 1}};
  try {
    map.Add("a", 2);
    FAIL();
  } catch (const qa::DuplicateKeyError& e) {
    EXPECT_EQ(e.Key(), "a");
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: a");
  }
}

}  // namespace
