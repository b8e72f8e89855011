#include <gtest/gtest.h>

#include <cmath>

#include "support/mobile_backend_fixture.h"

using platform::mobile_backend::Value;

using ObjectQuery = MobileBackendFixture;

TEST_F(ObjectQuery, EqualityIsTypedButNumbersCompareByValue) {
  const Row text5 = Insert("T", {{"v", Value{std::string("5")}}});
  const Row int5 = Insert("T", {{"v", Value{std::int64_t{5}}}});
  const Row double5 = Insert("T", {{"v", Value{5.0}}});
  const Row int1 = Insert("T", {{"v", Value{std::int64_t{1}}}});
  const Row yes = Insert("T", {{"v", Value{true}}});
  const Row textTrue = Insert("T", {{"v", Value{std::string("True")}}});
  Insert("Other", {{"v", Value{std::int64_t{5}}}});

  const struct {
    Value value;
    std::vector<std::string> ids;
  } cases[] = {
      {Value{std::int64_t{5}}, {int5.objectId, double5.objectId}},
      {Value{5.0}, {int5.objectId, double5.objectId}},
      {Value{std::string("5")}, {text5.objectId}},
      {Value{std::int64_t{1}}, {int1.objectId}},
      {Value{true}, {yes.objectId}},
      {Value{std::string("True")}, {textTrue.objectId}},
      {Value{false}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::mobile_backend::TextForm(c.value));
    EXPECT_EQ(Ids(Rows(Query("T").WhereEqualTo("v", c.value))), c.ids);
  }
}

TEST_F(ObjectQuery, ConditionsAreAndedAndGreaterThanComparesWithinAKind) {
  const Row a = Insert("R", {{"name", Value{std::string("a")}}, {"win", Value{std::int64_t{3}}}, {"ok", Value{true}}});
  const Row b = Insert("R", {{"name", Value{std::string("b")}}, {"win", Value{7.5}}, {"ok", Value{true}}});
  const Row c = Insert("R", {{"name", Value{std::string("c")}}, {"win", Value{std::int64_t{9}}}, {"ok", Value{false}}});
  const Row d = Insert("R", {{"name", Value{std::string("ab")}}, {"win", Value{std::string("99")}}});

  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("win", Value{3.0}))), (std::vector{b.objectId, c.objectId}));
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("win", Value{std::int64_t{-1}}))),
            (std::vector{a.objectId, b.objectId, c.objectId}));
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("name", Value{std::string("a")}))),
            (std::vector{b.objectId, c.objectId, d.objectId}));
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("ok", Value{false}))), (std::vector{a.objectId, b.objectId}));
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("win", Value{3.0}).WhereEqualTo("ok", Value{true}))),
            (std::vector{b.objectId}));
  EXPECT_EQ(Ids(Rows(Query("R").WhereEqualTo("ok", Value{true}).WhereEqualTo("name", Value{std::string("a")}))),
            (std::vector{a.objectId}));
  EXPECT_TRUE(Rows(Query("R").WhereEqualTo("ok", Value{false}).WhereEqualTo("name", Value{std::string("a")})).empty());
  EXPECT_TRUE(Rows(Query("R").WhereEqualTo("missing", Value{true})).empty());

  const Row found = Rows(Query("R").WhereEqualTo("name", Value{std::string("b")})).at(0);
  EXPECT_EQ(found.NumberOf("win"), 7.5);
  EXPECT_EQ(found.BoolOf("ok"), true);
  EXPECT_EQ(found.IntegerOf("win"), std::nullopt);
  EXPECT_EQ(found.owner, "device-a");
}

TEST_F(ObjectQuery, OrderLimitSkipAndCount) {
  const Row r0 = Insert("P", {{"win", Value{std::int64_t{2}}}});
  const Row r1 = Insert("P", {{"lose", Value{std::int64_t{1}}}});
  const Row r2 = Insert("P", {{"win", Value{std::int64_t{5}}}});
  const Row r3 = Insert("P", {{"win", Value{2.0}}});
  const Row r4 = Insert("P", {{"win", Value{std::int64_t{9}}}});

  const struct {
    Query query;
    std::vector<std::string> ids;
  } cases[] = {
      {Query("P"), {r0.objectId, r1.objectId, r2.objectId, r3.objectId, r4.objectId}},
      // Ties keep creation order; a row without the field comes first going up, last going down.
      {Query("P").OrderByAscending("win"), {r1.objectId, r0.objectId, r3.objectId, r2.objectId, r4.objectId}},
      {Query("P").OrderByDescending("win"), {r4.objectId, r2.objectId, r0.objectId, r3.objectId, r1.objectId}},
      {Query("P").OrderByDescending("win").Limit(2), {r4.objectId, r2.objectId}},
      {Query("P").OrderByDescending("win").Skip(1).Limit(2), {r2.objectId, r0.objectId}},
      {Query("P").Skip(4), {r4.objectId}},
      {Query("P").Skip(9), {}},
      {Query("P").Limit(0), {}},
      {Query("P").WhereGreaterThan("win", Value{std::int64_t{2}}).OrderByAscending("win"), {r2.objectId, r4.objectId}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ids(Rows(cases[i].query)), cases[i].ids);
  }

  EXPECT_EQ(Count(Query("P")).value, 5);
  EXPECT_EQ(Count(Query("P").WhereGreaterThan("win", Value{std::int64_t{2}}).Limit(1).Skip(3)).value, 2);
  EXPECT_EQ(Count(Query("P").WhereGreaterThan("win", Value{1.5}).WhereEqualTo("win", Value{std::int64_t{2}})).value, 2);
  EXPECT_EQ(Count(Query("Nothing")).value, 0);
}

TEST_F(ObjectQuery, NoConditionGivesEveryRowWithNoHiddenLimit) {
  constexpr int kRows = 1001;
  std::vector<std::string> inserted;
  for (int i = 0; i < kRows; ++i) {
    // Written by many players, as no one identity may own this many rows.
    client_.SetIdentity("device-" + std::to_string(i / 50));
    Row row("Many");
    row.Set("n", Value{std::int64_t{i % 7}});
    client_.Save(row, [&](const Row& saved) { inserted.push_back(saved.objectId); }, {});
  }
  ASSERT_TRUE(client_.Flush());
  ASSERT_EQ(inserted.size(), size_t{kRows});
  EXPECT_EQ(Ids(Rows(Query("Many"))), inserted);
  EXPECT_EQ(Count(Query("Many")).value, kRows);
}

TEST_F(ObjectQuery, BadQueriesAreRefused) {
  const std::string longName(platform::mobile_backend::kMaxNameBytes + 1, 'x');
  const Query cases[] = {
      Query(""),
      Query(longName),
      Query("C").WhereEqualTo("", Value{true}),
      Query("C").WhereGreaterThan(longName, Value{true}),
      Query("C").OrderByAscending(""),
      Query("C").Limit(-1),
      Query("C").Skip(-1),
      Query("C").WhereEqualTo("x", Value{std::nan("")}),
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Find(cases[i]).ErrorCode(), "InvalidQuery");
    EXPECT_EQ(Count(cases[i]).ErrorCode(), "InvalidQuery");
  }
  EXPECT_TRUE(Find(Query(std::string(platform::mobile_backend::kMaxNameBytes, 'x'))).value);
}
