#include "service_logic/sql/placeholders.h"

#include <gtest/gtest.h>

using service_logic::sql::NumberPlaceholders;

TEST(NumberPlaceholders, NumbersInOrderOfFirstUseAndLeavesQuotedTextAlone) {
  struct Case {
    const char* sql;
    const char* text;
    std::vector<int> sources;
  };
  const Case cases[] = {
      {"SELECT 1", "SELECT 1", {}},
      {"a = ?1 AND b = ?2", "a = $1 AND b = $2", {1, 2}},
      // A number used twice is one parameter; a number the text skips needs no value.
      {"a = ?1 OR b = ?1 LIMIT ?4 OFFSET ?5", "a = $1 OR b = $1 LIMIT $2 OFFSET $3", {1, 4, 5}},
      {"x = ?12 AND y = ?3", "x = $1 AND y = $2", {12, 3}},
      {"a = '?1' AND \"?2\" = ?2", "a = '?1' AND \"?2\" = $1", {2}},
      {"a = 'it''s ?1' AND b = ?1", "a = 'it''s ?1' AND b = $1", {1}},
      {"a ? b", "a ? b", {}},
  };
  for (const Case& c : cases) {
    const auto numbered = NumberPlaceholders(c.sql);
    EXPECT_EQ(numbered.text, c.text) << c.sql;
    EXPECT_EQ(numbered.sources, c.sources) << c.sql;
  }
}
