/*
 * Holds PropertyTable to the behaviour of std::map: random writes go to both, and contents, order
 * and return values must agree after each step. The second test covers building from a list,
 * equality and typed reads.
 */
#include "service_logic/rooms/property_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace service_logic::rooms;

namespace {

std::vector<std::pair<std::string, PropertyValue>> Entries(const PropertyTable& table) {
  return {table.begin(), table.end()};
}

std::vector<std::pair<std::string, PropertyValue>> Entries(const std::map<std::string, PropertyValue>& table) {
  return {table.begin(), table.end()};
}

TEST(PropertyTable, BehavesAsAMapOfTheSameWritesAndIteratesInItsOrder) {
  // Keys that sort differently by length, case, byte value and prefix.
  const std::vector<std::string> keys{"", "a", "B", "ab", "aa", "IsAnswer", "IsAnswerUUID", "\xe3\x81\x82", "~", "Z"};
  std::mt19937 random(7);
  std::map<std::string, PropertyValue> reference;
  PropertyTable table;
  for (int step = 0; step < 4000; ++step) {
    const std::string& key = keys[random() % keys.size()];
    const PropertyValue value = std::int32_t(random() % 5);
    switch (random() % 5) {
      case 0:
        // The second part of the result tells whether the key was new, so it is compared as well
        // as the contents.
        EXPECT_EQ(table.insert_or_assign(key, value).second, reference.insert_or_assign(key, value).second);
        break;
      case 1: EXPECT_EQ(table.emplace(key, value).second, reference.emplace(key, value).second); break;
      case 2: EXPECT_EQ(table.erase(key), reference.erase(key)); break;
      case 3: table[key] = value, reference[key] = value; break;
      default: {
        // Both draws may pick the same key. The first entry then stands and the null is dropped,
        // so the reference below follows the built table and not the list.
        PropertyTable changes{{key, value}, {keys[random() % keys.size()], PropertyValue{}}};
        Merge(table, changes);
        for (const auto& [k, v] : changes)
          if (IsNull(v))
            reference.erase(k);
          else
            reference[k] = v;
      }
    }
    ASSERT_EQ(Entries(table), Entries(reference)) << "after step " << step;
    EXPECT_EQ(table.count(key), reference.count(key));
  }
}

TEST(PropertyTable, BuildsAsAMapDoesAndComparesByContent) {
  const PropertyTable built{{"b", 1}, {"a", true}, {"b", 2}};
  EXPECT_EQ(Entries(built), Entries(std::map<std::string, PropertyValue>{{"b", 1}, {"a", true}, {"b", 2}}));
  // The earlier of two equal keys wins, as in a map, so b is 1 and not 2.
  EXPECT_EQ(built, (PropertyTable{{"a", true}, {"b", 1}}));
  // The same number in another integer type is a different value.
  EXPECT_NE(built, (PropertyTable{{"a", true}, {"b", std::int64_t{1}}}));
  EXPECT_EQ(TryGet<std::int32_t>(built, "b"), 1);
  // A key that holds another type reads as nothing, without a conversion or an exception.
  EXPECT_EQ(TryGet<std::int32_t>(built, "a"), std::nullopt);
  EXPECT_THROW((void)built.at("c"), std::out_of_range);
}

}  // namespace
