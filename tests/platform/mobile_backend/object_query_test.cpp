/*
 * Checks which rows a query matches, in what order they come, how they are paged and how they are
 * counted. Rows are inserted through the fixture's client and the results are compared in exact
 * order, by object ID or by one-letter names, so the order of the inserts is part of each
 * expectation: it is the order of unsorted results and of ties. Where the view of the operator
 * matters, a second store is opened on the same database file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <optional>

#include "service_logic/mobile_backend/mobile_store.h"
#include "support/mobile_backend_fixture.h"

using platform::mobile_backend::Value;

using ObjectQuery = MobileBackendFixture;

// Text, bool and number are separate kinds: 5 matches the integer 5 and the double 5.0 but not the
// text "5", and true matches neither the integer 1 nor the text "True".
TEST_F(ObjectQuery, EqualityIsTypedButNumbersCompareByValue) {
  const Row text5 = Insert("T", {{"v", Value{std::string("5")}}});
  const Row int5 = Insert("T", {{"v", Value{std::int64_t{5}}}});
  const Row double5 = Insert("T", {{"v", Value{5.0}}});
  const Row int1 = Insert("T", {{"v", Value{std::int64_t{1}}}});
  const Row yes = Insert("T", {{"v", Value{true}}});
  const Row textTrue = Insert("T", {{"v", Value{std::string("True")}}});
  // Holds a matching value in another class, so it would show up in the cases for 5 if the class
  // were not part of the match.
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
    // Names the value in the failure message, since all cases share one assertion.
    SCOPED_TRACE(platform::mobile_backend::TextForm(c.value));
    EXPECT_EQ(Ids(Rows(Query("T").WhereEqualTo("v", c.value))), c.ids);
  }
}

TEST_F(ObjectQuery, ConditionsAreAndedAndGreaterThanComparesWithinAKind) {
  const Row a = Insert("R", {{"name", Value{std::string("a")}}, {"win", Value{std::int64_t{3}}}, {"ok", Value{true}}});
  const Row b = Insert("R", {{"name", Value{std::string("b")}}, {"win", Value{7.5}}, {"ok", Value{true}}});
  const Row c = Insert("R", {{"name", Value{std::string("c")}}, {"win", Value{std::int64_t{9}}}, {"ok", Value{false}}});
  // Its "win" is a text and it has no "ok", so it must stay out of the numeric comparisons and of
  // every condition on "ok".
  const Row d = Insert("R", {{"name", Value{std::string("ab")}}, {"win", Value{std::string("99")}}});

  // The comparison is strict and crosses number types: the integer 3 is not greater than 3.0,
  // while 7.5 and 9 are. The text "99" is of another kind and never matches.
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("win", Value{3.0}))), (std::vector{b.objectId, c.objectId}));
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("win", Value{std::int64_t{-1}}))),
            (std::vector{a.objectId, b.objectId, c.objectId}));
  // "ab" sorts after "a" and before "b", but it comes last here because a query without an order
  // returns rows in creation order.
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("name", Value{std::string("a")}))),
            (std::vector{b.objectId, c.objectId, d.objectId}));
  // false sorts before true, so this finds the rows that hold true. A row without the field is not
  // treated as false.
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("ok", Value{false}))), (std::vector{a.objectId, b.objectId}));
  EXPECT_EQ(Ids(Rows(Query("R").WhereGreaterThan("win", Value{3.0}).WhereEqualTo("ok", Value{true}))),
            (std::vector{b.objectId}));
  EXPECT_EQ(Ids(Rows(Query("R").WhereEqualTo("ok", Value{true}).WhereEqualTo("name", Value{std::string("a")}))),
            (std::vector{a.objectId}));
  // One row meets each condition but none meets both, so the result is empty.
  EXPECT_TRUE(Rows(Query("R").WhereEqualTo("ok", Value{false}).WhereEqualTo("name", Value{std::string("a")})).empty());
  EXPECT_TRUE(Rows(Query("R").WhereEqualTo("missing", Value{true})).empty());

  const Row found = Rows(Query("R").WhereEqualTo("name", Value{std::string("b")})).at(0);
  EXPECT_EQ(found.NumberOf("win"), 7.5);
  EXPECT_EQ(found.BoolOf("ok"), true);
  // A double is not rounded to an integer: 7.5 is readable through NumberOf only.
  EXPECT_EQ(found.IntegerOf("win"), std::nullopt);
  EXPECT_EQ(found.owner, "device-a");
}

// The integer 2 and the double 2.0 tie, and the second row has no "win" at all. Skip applies
// before Limit, so Skip(1).Limit(2) on 9, 5, 2, 2.0 gives 5 and 2.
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
  // Count ignores Limit and Skip: 5 and 9 are greater than 2, so the answer is 2, although Skip(3)
  // would leave no row to return.
  EXPECT_EQ(Count(Query("P").WhereGreaterThan("win", Value{std::int64_t{2}}).Limit(1).Skip(3)).value, 2);
  // Two conditions on one field both have to hold; the integer 2 and the double 2.0 are above 1.5
  // and equal to 2.
  EXPECT_EQ(Count(Query("P").WhereGreaterThan("win", Value{1.5}).WhereEqualTo("win", Value{std::int64_t{2}})).value, 2);
  EXPECT_EQ(Count(Query("Nothing")).value, 0);
}

TEST_F(ObjectQuery, NoConditionGivesEveryRowWithNoHiddenLimit) {
  constexpr int kRows = 1001;
  std::vector<std::string> inserted;
  // Fifty rows go to each identity: i / 50 runs from 0 to 20, so 21 identities write, the last of
  // them a single row.
  for (int i = 0; i < kRows; ++i) {
    // Written by many players, as no one identity may own this many rows.
    client_.SetIdentity("device-" + std::to_string(i / 50));
    Row row("Many");
    row.Set("n", Value{std::int64_t{i % 7}});
    // The saves are started without waiting for each other, and the callback notes the IDs in the
    // order of the answers. The error callback is empty, so a failed save shows up as a missing ID
    // in the size check below.
    client_.Save(row, [&](const Row& saved) { inserted.push_back(saved.objectId); }, {});
  }
  // Delivers the outstanding answers; until then the list of IDs is incomplete.
  ASSERT_TRUE(client_.Flush());
  ASSERT_EQ(inserted.size(), size_t{kRows});
  EXPECT_EQ(Ids(Rows(Query("Many"))), inserted);
  EXPECT_EQ(Count(Query("Many")).value, kRows);
}

// Find and Count refuse the same queries, even for a bad order, limit or skip, which would not
// alter a count. NaN is refused as a value because it equals nothing and has no place in an order.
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
  // A name of exactly the allowed length passes, which fixes the limit between this and the
  // one-byte-longer name above.
  EXPECT_TRUE(Find(Query(std::string(platform::mobile_backend::kMaxNameBytes, 'x'))).value);
}

namespace {

// Joins the "n" texts of the rows into one string, so that a whole result order can be compared at
// once. A row without a text "n" shows as "?" and still takes its place.
std::string Names(const std::vector<platform::mobile_backend::Row>& rows) {
  std::string names;
  for (const auto& row : rows) names += row.TextOf("n").value_or("?");
  return names;
}

}  // namespace

TEST_F(ObjectQuery, OrderedQueriesPlaceEveryKindAndMissingFieldsWhereverSkipAndLimitFall) {
  using I = std::int64_t;
  // The name order is also the creation order. The equal values of "a" and "f" and the missing
  // ones of "b" and "g" test ties.
  const std::vector<std::pair<std::string, std::optional<Value>>> rows = {
      {"a", Value{I{3}}}, {"b", std::nullopt}, {"c", Value{2.5}},   {"d", Value{std::string("x")}}, {"e", Value{true}},
      {"f", Value{I{3}}}, {"g", std::nullopt}, {"h", Value{false}}, {"i", Value{std::string("b")}}, {"j", Value{I{-1}}},
  };
  // These rows also get the field "w", a mix of missing, numeric and text values of "v", so that
  // ordering is tested together with a condition on another field.
  const std::string withW = "bcdgj";
  for (const auto& [name, v] : rows) {
    Row row("O");
    row.Set("n", Value{name});
    // A missing value means that the field is never set, which is different from storing some
    // empty value.
    if (v) row.Set("v", *v);
    if (withW.find(name) != std::string::npos) row.Set("w", Value{I{1}});
    ASSERT_TRUE(Save(row).value);
  }
  const auto w1 = [] { return Query("O").WhereEqualTo("w", Value{I{1}}); };

  // Pages are cut inside and across the block of rows without the field. Going up, "b" and "g"
  // come first, so Skip(1).Limit(3) takes one of them and then "he". Going down, eight rows have
  // the field, so Skip(7).Limit(2) takes the last of those, "h", and then "b".
  const struct {
    Query query;
    std::string names;
  } cases[] = {
      // Bools, then numbers of either type, then texts; rows without the field first going up
      // and last going down, ties in creation order both ways.
      {Query("O").OrderByAscending("v"), "bghejcafid"},
      {Query("O").OrderByDescending("v"), "diafcjehbg"},
      {Query("O").OrderByAscending("v").Skip(1).Limit(3), "ghe"},
      {Query("O").OrderByAscending("v").Skip(3).Limit(2), "ej"},
      {Query("O").OrderByAscending("v").Skip(2), "hejcafid"},
      {Query("O").OrderByAscending("v").Skip(20), ""},
      {Query("O").OrderByAscending("v").Limit(0), ""},
      {Query("O").OrderByDescending("v").Skip(7).Limit(2), "hb"},
      {Query("O").OrderByDescending("v").Skip(8), "bg"},
      {Query("O").OrderByDescending("v").Skip(9).Limit(5), "g"},
      {Query("O").OrderByDescending("v").Skip(12), ""},
      {Query("O").OrderByDescending("missing"), "abcdefghij"},
      {Query("O").OrderByAscending("missing").Skip(8), "ij"},
      {w1().OrderByAscending("v"), "bgjcd"},
      {w1().OrderByDescending("v"), "dcjbg"},
      {w1().OrderByDescending("v").Skip(2).Limit(2), "jb"},
      {w1().OrderByAscending("v").Skip(3), "cd"},
      {Query("O").WhereGreaterThan("v", Value{I{2}}).OrderByAscending("v"), "caf"},
      {Query("O").WhereGreaterThan("v", Value{2.0}).OrderByDescending("v").Skip(1), "fc"},
      {Query("O").WhereGreaterThan("v", Value{std::string("a")}).OrderByDescending("v"), "di"},
      {Query("O").WhereGreaterThan("v", Value{I{0}}).WhereEqualTo("v", Value{2.5}).OrderByAscending("v"), "c"},
      {Query("O").WhereGreaterThan("v", Value{I{-5}}).WhereEqualTo("w", Value{I{1}}).OrderByDescending("v"), "cj"},
      {Query("O").WhereEqualTo("n", Value{std::string("b")}).OrderByDescending("v"), "b"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Names(Rows(cases[i].query)), cases[i].names);
  }
}

// A row has to change groups as its field appears and has to leave with its deletion, so both
// directions are read again after the writes.
TEST_F(ObjectQuery, RowsWithoutTheOrderFieldFollowTheirWritesAndDeletes) {
  const auto row = [](const std::string& name, std::optional<std::int64_t> v) {
    Row out("Q");
    out.Set("n", Value{name});
    if (v) out.Set("v", Value{*v});
    return out;
  };
  Row p = Insert("Q", {{"n", Value{std::string("p")}}, {"v", Value{std::int64_t{1}}}});
  const auto up = [&] { return Names(Rows(Query("Q").OrderByAscending("v"))); };
  const auto down = [&] { return Names(Rows(Query("Q").OrderByDescending("v"))); };
  EXPECT_EQ(up(), "p");
  // The returned row is kept because its objectId is needed to update it later.
  Row q = Save(row("q", std::nullopt)).value.value();
  EXPECT_EQ(up(), "qp");
  p.Set("v", Value{std::int64_t{5}});  // rewritten, not added
  ASSERT_TRUE(Save(p).value);
  EXPECT_EQ(up(), "qp");
  EXPECT_EQ(down(), "pq");
  ASSERT_TRUE(Delete(p).value);
  EXPECT_EQ(up(), "q");
  // "q" had no "v" until now. It moves from the rows without the field to those with it and must
  // be listed once, not in both groups.
  q.Set("v", Value{std::int64_t{0}});
  ASSERT_TRUE(Save(q).value);
  EXPECT_EQ(up(), "q");
  // "r" takes the place among rows without the field that "q" has left: first going up, last going
  // down.
  ASSERT_TRUE(Save(row("r", std::nullopt)).value);
  EXPECT_EQ(up(), "rq");
  EXPECT_EQ(down(), "qr");
}

TEST_F(ObjectQuery, OrderedBackupRowsAreTheReadersOwnWithOrWithoutTheField) {
  Insert("PLAYERDATA", {{"n", Value{std::string("a")}}, {"v", Value{std::int64_t{2}}}});
  Insert("PLAYERDATA", {{"n", Value{std::string("b")}}});
  client_.SetIdentity("device-b");
  Insert("PLAYERDATA", {{"n", Value{std::string("c")}}, {"v", Value{std::int64_t{1}}}});
  Insert("PLAYERDATA", {{"n", Value{std::string("d")}}});
  client_.SetIdentity("device-a");
  // Only the rows of device-a count, "b" without the field before "a" with it; "c" and "d" belong
  // to device-b.
  const auto up = Rows(Query("PLAYERDATA").OrderByAscending("v"));
  EXPECT_EQ(Names(up), "ba");
  for (const auto& row : up) EXPECT_EQ(row.owner, "device-a");
  // The reader's own rows going down are "ab", so skipping one leaves "b". Rows of the other
  // device must not use up the skip.
  EXPECT_EQ(Names(Rows(Query("PLAYERDATA").OrderByDescending("v").Skip(1))), "b");
  EXPECT_EQ(Names(Rows(Query("PLAYERDATA").WhereGreaterThan("v", Value{std::int64_t{0}}).OrderByAscending("v"))), "a");
  // Another's rows come to the operator, without hiding their owner.
  platform::mobile_backend::MobileStore store;
  ASSERT_FALSE(store.Open(DatabaseFile(), false));
  // The operator sees all four: "a" with 2, "c" with 1, then "b" and "d" without the field in
  // creation order.
  EXPECT_EQ(Names(store.Find(Query("PLAYERDATA").OrderByDescending("v"), {}, true).value), "acbd");
}

TEST_F(ObjectQuery, AnEarlierDatabaseKeepsItsRowsWithoutTheOrderField) {
  Insert("E", {{"n", Value{std::string("a")}}, {"v", Value{std::int64_t{1}}}});
  Insert("E", {{"n", Value{std::string("b")}}});
  // The client must have finished its writes before another connection changes the schema.
  client_.WaitIdle();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().string().c_str(), &db), SQLITE_OK);
    // Takes the file back to schema version 3 by removing the counting triggers and their tables.
    // The row "later" is inserted after the triggers are gone, so no count was kept for it.
    const char* earlier =
        "DROP TRIGGER object_rows_counted; DROP TRIGGER object_rows_uncounted; DROP TRIGGER object_rows_recounted;"
        " DROP TRIGGER object_fields_counted; DROP TRIGGER object_fields_uncounted;"
        " DROP TRIGGER object_fields_recounted; DROP TABLE object_class_rows; DROP TABLE object_field_rows;"
        " INSERT INTO object_rows (class, object_id, owner) VALUES ('E', 'later', '');"
        " UPDATE mobile_schema SET version = 3";
    EXPECT_EQ(sqlite3_exec(db, earlier, nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the store opens, so that its Open meets the finished older schema.
    sqlite3_close(db);
  }
  platform::mobile_backend::MobileStore store;
  ASSERT_FALSE(store.Open(DatabaseFile(), false));
  const auto rows = store.Find(Query("E").OrderByAscending("v"), {}, true).value;
  // "b" and then "later" lack the order field and come first in creation order. "later" has no "n"
  // either and shows as "?".
  EXPECT_EQ(Names(rows), "b?a");
  EXPECT_EQ(rows.at(1).objectId, "later");
}
