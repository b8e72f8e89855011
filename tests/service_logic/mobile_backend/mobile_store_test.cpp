/*
 * Checks the mobile store against each database the closing macro supplies: queries, ownership,
 * files, transfers and the move of an identity's data to an owner key. The fixture opens one store
 * per test at the location its base class gives, and its two helpers turn query tests into writing
 * named rows and comparing lists of names. Callers are told apart by the identity passed with a
 * call, so owner and stranger share one store object. The concurrent claims instead open stores of
 * their own at the same location.
 */
#include "service_logic/mobile_backend/mobile_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "service_logic/mobile_backend/transfer.h"
#include "service_logic/store_database.h"

using service_logic::mobile_backend::Bytes;
using service_logic::mobile_backend::MobileStore;
using service_logic::mobile_backend::Query;
using service_logic::mobile_backend::Row;
using service_logic::mobile_backend::Value;
namespace errors = service_logic::mobile_backend::errors;
namespace transfer = service_logic::mobile_backend::transfer;

namespace {

constexpr const char* kOwner = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
constexpr const char* kStranger = "99999999-0000-0000-0000-000000000000";
// Equals the first eight characters of kOwner. Tests pass it as the transfer's code and again as a
// later argument of IssueTransfer.
constexpr const char* kCode = "0f1e2d3c";

}  // namespace

class MobileStoreOnEach : public StoreDatabaseTest {
 protected:
  void SetUp() override {
    StoreDatabaseTest::SetUp();
    // A skip inside the base SetUp returns from that function alone, so without this check the
    // store would still be opened.
    if (IsSkipped()) return;
    // Open's result tests true on failure, hence the ASSERT_FALSE.
    ASSERT_FALSE(store_.Open(Location(), true));
  }

  // Saves a row of "SCORE" named `name`, with `score` unless it is null.
  std::string SaveScore(const std::string& name, const std::optional<Value>& score) {
    Row row("SCORE");
    row.Set("name", Value{name});
    if (score) row.Set("score", *score);
    // The counter gives each row of a test its own id: "id-0", "id-1" and so on.
    const auto saved = store_.Save(row, kOwner, "id-" + std::to_string(next_++));
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(saved.ok) << saved.error.Report();
    return saved.value.objectId;
  }
  std::vector<std::string> NamesOf(const Query& query, const std::string& reader = kOwner) {
    const auto rows = store_.Find(query, reader);
    EXPECT_TRUE(rows.ok) << rows.error.Report();
    std::vector<std::string> names;
    // A row without a name still takes its place as "?", so a comparison shows the gap instead of
    // a shorter list.
    for (const Row& row : rows.value) names.push_back(row.TextOf("name").value_or("?"));
    return names;
  }

  MobileStore store_;
  int next_ = 0;
};

using Names = std::vector<std::string>;

// Rows without the order's field come first going up and last going down; equal values (an
// integer and a double among them) and rows without the field keep creation order.
TEST_P(MobileStoreOnEach, OrderedQueriesPlaceRowsWithoutTheFieldAndKeepTiesInCreationOrder) {
  // Ids of the rows that have a score, so that the end of the test can delete just those.
  std::vector<std::string> withScore;
  withScore.push_back(SaveScore("two", Value{std::int64_t{2}}));
  SaveScore("none", std::nullopt);
  withScore.push_back(SaveScore("one and a half", Value{1.5}));
  withScore.push_back(SaveScore("two again", Value{2.0}));
  SaveScore("none again", std::nullopt);
  withScore.push_back(SaveScore("ten", Value{std::int64_t{10}}));

  EXPECT_EQ(NamesOf(Query("SCORE").OrderByAscending("score")),
            (Names{"none", "none again", "one and a half", "two", "two again", "ten"}));
  // Not the ascending list reversed: "two" stays ahead of "two again" because ties keep creation
  // order in both directions.
  EXPECT_EQ(NamesOf(Query("SCORE").OrderByDescending("score")),
            (Names{"ten", "two", "two again", "one and a half", "none", "none again"}));
  // A skip and a limit that run across both parts.
  EXPECT_EQ(NamesOf(Query("SCORE").OrderByAscending("score").Skip(1).Limit(3)),
            (Names{"none again", "one and a half", "two"}));
  // Skips ten and both twos, then takes the last scored row and the first one without a score, so
  // the limit is filled from both parts.
  EXPECT_EQ(NamesOf(Query("SCORE").OrderByDescending("score").Skip(3).Limit(2)), (Names{"one and a half", "none"}));

  // The counts that tell whether any row lacks the field follow deletions.
  for (const std::string& id : withScore) ASSERT_TRUE(store_.Delete("SCORE", id, kOwner).ok);
  // With the four scored rows gone, the query has to be answered wholly from rows that lack the
  // field.
  EXPECT_EQ(NamesOf(Query("SCORE").OrderByDescending("score")), (Names{"none", "none again"}));
}

TEST_P(MobileStoreOnEach, ConditionsCompareNumbersByValueAndTextByItsBytes) {
  SaveScore("int two", Value{std::int64_t{2}});
  SaveScore("double two", Value{2.0});
  // Too large for 32 bits, so a narrowed integer would fail the comparisons below.
  SaveScore("large", Value{std::int64_t{9'000'000'000'000}});
  // Text "2" must not meet a numeric condition, and its byte sorts below the "3" used as a text
  // bound further down.
  SaveScore("text two", Value{std::string("2")});
  SaveScore("true", Value{true});
  SaveScore("a", Value{std::string("a")});
  SaveScore("B", Value{std::string("B")});
  // Both bytes are above the ASCII range, so this sorts after "a" only if bytes are compared as
  // unsigned.
  SaveScore("e-acute", Value{std::string("\xc3\xa9")});

  // An integer condition finds the double 2.0 too, but neither the text "2" nor true.
  EXPECT_EQ(NamesOf(Query("SCORE").WhereEqualTo("score", Value{std::int64_t{2}})), (Names{"int two", "double two"}));
  // A fractional bound against integers: if 1.9 were rounded to 2, both twos would drop out.
  EXPECT_EQ(NamesOf(Query("SCORE").WhereGreaterThan("score", Value{1.9})), (Names{"int two", "double two", "large"}));
  EXPECT_EQ(NamesOf(Query("SCORE").WhereEqualTo("score", Value{true})), (Names{"true"}));
  // Bytes, not a language's collation: "B" comes before "a".
  EXPECT_EQ(NamesOf(Query("SCORE").WhereGreaterThan("score", Value{std::string("3")}).OrderByAscending("score")),
            (Names{"B", "a", "e-acute"}));
  // Bools, then numbers, then text.
  EXPECT_EQ(NamesOf(Query("SCORE").OrderByAscending("score").Limit(4)),
            (Names{"true", "int two", "double two", "large"}));
  // Three rows are above 1: the integer 2, the double 2.0 and the large one. Bools and texts don't
  // count as numbers.
  const auto count = store_.Count(Query("SCORE").WhereGreaterThan("score", Value{std::int64_t{1}}), kOwner);
  ASSERT_TRUE(count.ok);
  EXPECT_EQ(count.value, 3);
}

TEST_P(MobileStoreOnEach, OnlyTheOwnerWritesARowAndOwnerOnlyClassesAreFoundByTheirOwnerAlone) {
  Row row("PLAYERDATA");
  row.Set("level", Value{std::int64_t{3}});
  row.Set("name", Value{std::string("mine")});
  const auto saved = store_.Save(row, kOwner, "pd-1");
  ASSERT_TRUE(saved.ok) << saved.error.Report();

  Row change("PLAYERDATA");
  // With an objectId in the row, Save changes that row, and the id argument stays empty.
  change.objectId = "pd-1";
  change.Set("level", Value{std::int64_t{99}});
  EXPECT_EQ(store_.Save(change, kStranger, "").error.code, errors::kNotOwner);
  EXPECT_EQ(store_.Delete("PLAYERDATA", "pd-1", kStranger).error.code, errors::kNotOwner);
  // A stranger's search succeeds and finds nothing; it is not an error, as NamesOf also checks
  // that the query went through.
  EXPECT_TRUE(NamesOf(Query("PLAYERDATA"), kStranger).empty());

  change.Set("level", Value{std::int64_t{4}});
  const auto updated = store_.Save(change, kOwner, "");
  ASSERT_TRUE(updated.ok) << updated.error.Report();
  EXPECT_EQ(updated.value.IntegerOf("level"), 4);
  EXPECT_EQ(updated.value.TextOf("name"), "mine");  // fields not written stay
  const auto mine = store_.Find(Query("PLAYERDATA"), kOwner);
  ASSERT_TRUE(mine.ok);
  ASSERT_EQ(mine.value.size(), 1u);
  EXPECT_EQ(mine.value[0].owner, kOwner);
}

TEST_P(MobileStoreOnEach, FilesKeepEveryByteAndOnlyTheirFirstSaverReplacesOrDeletesThem) {
  // Zero bytes at the start and end would be lost if a file were handled as a C string, and 0xff
  // can't occur in UTF-8 text.
  const Bytes bytes{0x00, 0xff, 0x5c, 0x78, 0x27, 0x00};
  ASSERT_TRUE(store_.SaveFile("save.bin", bytes, kOwner).ok);
  // A file of no bytes still exists: fetching it succeeds, whereas a deleted file below gives
  // kFileNotFound.
  ASSERT_TRUE(store_.SaveFile("empty.bin", {}, kOwner).ok);
  EXPECT_EQ(store_.FetchFile("save.bin", kOwner).value, bytes);
  const auto empty = store_.FetchFile("empty.bin", kOwner);
  ASSERT_TRUE(empty.ok) << empty.error.Report();
  EXPECT_TRUE(empty.value.empty());

  EXPECT_EQ(store_.FetchFile("save.bin", kStranger).error.code, errors::kNotOwner);
  EXPECT_EQ(store_.SaveFile("save.bin", {1}, kStranger).error.code, errors::kNotOwner);
  EXPECT_EQ(store_.DeleteFile("save.bin", kStranger).error.code, errors::kNotOwner);
  // Read again after the three refusals, to show that the stranger's save and delete changed
  // nothing.
  EXPECT_EQ(store_.FetchFile("save.bin", kOwner).value, bytes);
  ASSERT_TRUE(store_.DeleteFile("save.bin", kOwner).ok);
  EXPECT_EQ(store_.FetchFile("save.bin", kOwner).error.code, errors::kFileNotFound);
}

TEST_P(MobileStoreOnEach, WrongPasswordsLockATransferUntilItIsIssuedAgain) {
  const Bytes file{'s', 'a', 'v', 'e'};
  ASSERT_TRUE(store_.IssueTransfer(kCode, "first-pass", "Android", file, kOwner, kCode, "tr-1").ok);
  // Starting at 1 makes one attempt fewer than the limit. With a limit of 5, four failures would
  // report kTransferNotFound and the fifth, after the loop, kTooManyAttempts.
  for (int i = 1; i < transfer::kMaxFailedAttempts; ++i)
    EXPECT_EQ(store_.ClaimTransfer(kCode, "wrong-pass", kStranger).error.code, errors::kTransferNotFound);
  EXPECT_EQ(store_.ClaimTransfer(kCode, "wrong-pass", kStranger).error.code, errors::kTooManyAttempts);
  // Once locked, the right password is refused as well.
  EXPECT_EQ(store_.ClaimTransfer(kCode, "first-pass", kStranger).error.code, errors::kTooManyAttempts);

  ASSERT_TRUE(store_.IssueTransfer(kCode, "second-pass", "Android", file, kOwner, kCode, "tr-2").ok);
  // The old password now counts as an ordinary wrong one, which shows both that it was replaced
  // and that the lock was lifted.
  EXPECT_EQ(store_.ClaimTransfer(kCode, "first-pass", kStranger).error.code, errors::kTransferNotFound);
  const auto claimed = store_.ClaimTransfer(kCode, "second-pass", kStranger);
  ASSERT_TRUE(claimed.ok) << claimed.error.Report();
  EXPECT_EQ(claimed.value, file);
  // A second claim with the right password is told that the transfer was used, not that it is
  // missing.
  EXPECT_EQ(store_.ClaimTransfer(kCode, "second-pass", kStranger).error.code, errors::kTransferUsed);
}

// Claims from connections of their own, as from servers on several machines: one takes the
// file over, and the others learn that it was used.
TEST_P(MobileStoreOnEach, ConcurrentClaimsTakeTheFileOverOnce) {
  ASSERT_TRUE(store_.IssueTransfer(kCode, "the-pass", "Android", {'s'}, kOwner, kCode, "tr-1").ok);
  constexpr int kClaimants = 4;
  std::atomic<int> took{0};
  std::atomic<int> used{0};
  std::vector<std::thread> claimants;
  claimants.reserve(kClaimants);
  for (int i = 0; i < kClaimants; ++i)
    claimants.emplace_back([&] {
      MobileStore store;
      // A claimant that can't open its store adds to neither counter, so the totals after the join
      // come up short and the test fails.
      if (store.Open(Location(), false)) return;
      const auto claim = store.ClaimTransfer(kCode, "the-pass", kStranger);
      if (claim.ok) ++took;
      if (!claim.ok && claim.error.code == errors::kTransferUsed) ++used;
    });
  // The threads use the counters by reference, so they must end before the counters are compared
  // or go out of scope.
  for (auto& claimant : claimants) claimant.join();
  EXPECT_EQ(took, 1);
  EXPECT_EQ(used, kClaimants - 1);
}

// An identity's rows, files and wrong passwords move to its owner key; where the key has a
// count of wrong passwords already, that count stays.
TEST_P(MobileStoreOnEach, WhatAnIdentityFiledMovesToItsOwnerKey) {
  const std::string key(64, 'a');
  Row row("SCORE");
  row.Set("name", Value{std::string("moved")});
  ASSERT_TRUE(store_.Save(row, kOwner, "row-1").ok);
  ASSERT_TRUE(store_.SaveFile("f.bin", {7}, kOwner).ok);
  // Each identity fails one claim first, so the move meets a count on both sides. No transfer was
  // issued under this code, and the answer is the same as for a wrong password.
  for (const std::string& claimant : {std::string(kOwner), key})
    EXPECT_EQ(store_.ClaimTransfer("12345678", "wrong-pass", claimant).error.code, errors::kTransferNotFound);

  ASSERT_FALSE(store_.FileUnderOwnerKey(kOwner, key, kCode));
  EXPECT_EQ(NamesOf(Query("SCORE"), key), (Names{"moved"}));
  EXPECT_EQ(store_.FetchFile("f.bin", key).value, (Bytes{7}));
  // After the move the old identity is a stranger to its own former file.
  EXPECT_EQ(store_.FetchFile("f.bin", kOwner).error.code, errors::kNotOwner);
  // The code given to the move can be looked up by the new key afterwards.
  EXPECT_EQ(store_.IssuerCodeOf(key).value, kCode);
}

INSTANTIATE_ON_EACH_DATABASE(MobileStoreOnEach);
