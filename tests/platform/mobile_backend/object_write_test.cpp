/*
 * Checks what saving and deleting rows changes, who may do it, which limits apply and when the
 * answers arrive. The fixture's client begins as device-a, and the tests switch its identity
 * between calls, so each expectation depends on the last SetIdentity before it. Save inserts a row
 * whose objectId is empty and otherwise updates the row with that ID. Stored rows are read back
 * after a write or a refusal to show what really happened.
 */
#include <gtest/gtest.h>

#include "service_logic/mobile_backend/mobile_store.h"
#include "support/mobile_backend_fixture.h"

using platform::mobile_backend::Value;

using ObjectWrite = MobileBackendFixture;

TEST_F(ObjectWrite, SaveInsertsThenUpdatesTheFieldsItHoldsByServerId) {
  Row row("C");
  row.Set("a", Value{std::int64_t{1}});
  row.Set("b", Value{std::string("x")});
  auto inserted = Save(row);
  ASSERT_TRUE(inserted.value) << inserted.ErrorCode();
  EXPECT_EQ(inserted.value->objectId.size(), 32u);
  EXPECT_EQ(inserted.value->owner, "device-a");

  // Holds only the fields to change: "a" turns from integer to text, "c" is new, and "b" is not
  // mentioned and has to survive.
  Row change("C");
  change.objectId = inserted.value->objectId;
  change.Set("a", Value{std::string("now text")});
  change.Set("c", Value{false});
  auto updated = Save(change);
  ASSERT_TRUE(updated.value) << updated.ErrorCode();
  const auto stored = Rows(Query("C"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].fields,
            (std::map<std::string, Value>{
                {"a", Value{std::string("now text")}}, {"b", Value{std::string("x")}}, {"c", Value{false}}}));
  // The answer to an update is the whole merged row, not only the fields that were sent.
  EXPECT_EQ(updated.value->fields, stored[0].fields);

  // An ID that does not exist is an error; Save does not insert a row under an ID chosen by the
  // caller.
  Row unknown("C");
  unknown.objectId = "no-such-id";
  EXPECT_EQ(Save(unknown).ErrorCode(), "ObjectNotFound");
  // The ID is looked up together with the class, so an existing ID under another class is not
  // found, for Save and Delete alike.
  Row otherClass("D");
  otherClass.objectId = inserted.value->objectId;
  EXPECT_EQ(Save(otherClass).ErrorCode(), "ObjectNotFound");
  EXPECT_EQ(Delete(otherClass).ErrorCode(), "ObjectNotFound");
}

TEST_F(ObjectWrite, OnlyTheIdentityThatCreatedARowMayUpdateOrDeleteIt) {
  const Row mine = Insert("C", {{"rank", Value{std::int64_t{97}}}});
  Row tampered = mine;
  tampered.Set("rank", Value{std::int64_t{1}});

  client_.SetIdentity("device-b");
  EXPECT_EQ(Save(tampered).ErrorCode(), "NotOwner");
  EXPECT_EQ(Delete(mine).ErrorCode(), "NotOwner");
  // An empty identity gets its own error, even for an insert, while the search below still works
  // without one.
  client_.SetIdentity("");
  EXPECT_EQ(Save(tampered).ErrorCode(), "NoIdentity");
  EXPECT_EQ(Save(Row("C")).ErrorCode(), "NoIdentity");
  EXPECT_EQ(Delete(mine).ErrorCode(), "NoIdentity");
  auto rows = Rows(Query("C"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].IntegerOf("rank"), 97);

  // The owner a caller writes into the row changes nothing.
  client_.SetIdentity("device-b");
  tampered.owner = "device-b";
  EXPECT_EQ(Save(tampered).ErrorCode(), "NotOwner");

  client_.SetIdentity("device-a");
  EXPECT_TRUE(Save(tampered).value);
  EXPECT_EQ(Rows(Query("C")).at(0).IntegerOf("rank"), 1);
  // The copy still has the old rank 97, but a delete goes by class and ID and does not compare
  // fields.
  EXPECT_TRUE(Delete(mine).value);
  EXPECT_TRUE(Rows(Query("C")).empty());
}

TEST_F(ObjectWrite, AReaderLearnsTheCreatorOfItsOwnRowsOnly) {
  Insert("C", {{"rank", Value{std::int64_t{5}}}});
  client_.SetIdentity("device-b");
  Insert("C", {{"rank", Value{std::int64_t{6}}}});

  const auto owners = [&] {
    std::vector<std::string> seen;
    for (const Row& row : Rows(Query("C"))) seen.push_back(row.owner);
    return seen;
  };
  // An empty owner means that the row is someone else's. The two lists are mirror images because
  // the rows come in creation order.
  EXPECT_EQ(owners(), (std::vector<std::string>{"", "device-b"}));
  client_.SetIdentity("device-a");
  EXPECT_EQ(owners(), (std::vector<std::string>{"device-a", ""}));
}

TEST_F(ObjectWrite, BackupRowsAreFoundAndCountedByTheirCreatorAndTheOperatorAlone) {
  const Row mine = Insert("PLAYERDATA", {{"01_USERUUID", Value{std::string("device-a")}}});
  client_.SetIdentity("device-b");
  Insert("PLAYERDATA", {{"01_USERUUID", Value{std::string("device-b")}}});

  const auto identities = [&](const Query& query) {
    std::vector<std::string> seen;
    for (const Row& row : Rows(query)) seen.push_back(*row.TextOf("01_USERUUID"));
    return seen;
  };
  // Asks for A's row by its exact content, so the empty results for device-b show that naming the
  // value does not help.
  const Query byA = Query("PLAYERDATA").WhereEqualTo("01_USERUUID", Value{std::string("device-a")});
  EXPECT_EQ(identities(Query("PLAYERDATA")), (std::vector<std::string>{"device-b"}));
  EXPECT_EQ(identities(byA), (std::vector<std::string>{}));
  EXPECT_EQ(Count(Query("PLAYERDATA")).value, 1);
  EXPECT_EQ(Count(byA).value, 0);
  EXPECT_EQ(Delete(mine).ErrorCode(), "NotOwner");
  client_.SetIdentity("");
  // Without an identity no backup row is counted, not even as a total.
  EXPECT_EQ(Count(Query("PLAYERDATA")).value, 0);
  client_.SetIdentity("device-a");
  EXPECT_EQ(identities(byA), (std::vector<std::string>{"device-a"}));
  // byA is const, so a copy takes the added order, which leaves the count unchanged.
  EXPECT_EQ(Count(Query(byA).OrderByDescending("01_USERUUID")).value, 1);

  platform::mobile_backend::MobileStore store;
  ASSERT_FALSE(store.Open(DatabaseFile(), false));
  EXPECT_EQ(store.Find(Query("PLAYERDATA"), {}, true).value.size(), 2u);
  EXPECT_EQ(store.Count(Query("PLAYERDATA"), {}, true).value, 2);
}

TEST_F(ObjectWrite, ValuesFieldsAndRowsAreCappedWithAClearError) {
  using platform::mobile_backend::kMaxFieldsPerRow;
  using platform::mobile_backend::kMaxTextValueBytes;
  // Builds a row with the given number of fields, each holding a text of the given length. The
  // fields are named prefix0, prefix1 and so on.
  auto row = [](std::size_t fields, std::size_t textBytes, const std::string& prefix = "f") {
    Row r("C");
    for (std::size_t i = 0; i < fields; ++i) r.Set(prefix + std::to_string(i), Value{std::string(textBytes, 'v')});
    return r;
  };
  const Row full = Save(row(kMaxFieldsPerRow, kMaxTextValueBytes)).value.value_or(Row{});
  ASSERT_FALSE(full.objectId.empty()) << "the caps themselves are allowed";

  auto tooLong = Save(row(1, kMaxTextValueBytes + 1));
  EXPECT_EQ(tooLong.ErrorCode(), "ValueTooLarge");
  ASSERT_TRUE(tooLong.error);
  EXPECT_NE(tooLong.error->message.find(std::to_string(kMaxTextValueBytes)), std::string::npos);
  EXPECT_EQ(Save(row(kMaxFieldsPerRow + 1, 1)).ErrorCode(), "TooManyFields");
  // "extra0" is not among the fields of the full row, so merging it would give one field more than
  // allowed. Reusing "f0" would only replace a value.
  Row grown = row(1, 1, "extra");
  grown.objectId = full.objectId;
  EXPECT_EQ(Save(grown).ErrorCode(), "TooManyFields") << "an update may not grow a row past the cap";
  EXPECT_EQ(Find(Query("C").WhereEqualTo("f0", Value{std::string(kMaxTextValueBytes + 1, 'v')})).ErrorCode(),
            "ValueTooLarge");

  // Starts at 1 because the full row already counts as one; the refused saves above stored
  // nothing. The identity then owns exactly the allowed number of rows.
  for (std::int64_t i = 1; i < platform::mobile_backend::kMaxRowsPerIdentity; ++i)
    ASSERT_TRUE(Save(row(1, 1)).value) << i;
  EXPECT_EQ(Save(row(1, 1)).ErrorCode(), "QuotaExceeded");
  // Replaces the value of "f0" in a row that exists, so neither the row count nor the field count
  // grows.
  Row update = row(1, 2);
  update.objectId = full.objectId;
  EXPECT_TRUE(Save(update).value) << "updates of owned rows go on";
  client_.SetIdentity("device-b");
  EXPECT_TRUE(Save(row(1, 1)).value) << "the cap is one identity's";
}

// Class names, field names and values reach SQL bound: each is stored and matched exactly as
// given, and nothing else changes.
TEST_F(ObjectWrite, NoTextChangesWhatTheSqlDoes) {
  // A row outside the loop's classes, read again at the end to show that none of the texts reached
  // it.
  const Row bystander = Insert("PLAIN", {{"v", Value{std::int64_t{1}}}});
  // The last text has a zero byte in the middle, so its length of 8 is passed explicitly; without
  // it the string would end at "nul".
  const std::string nasty[] = {
      "x'); DROP TABLE object_rows; --", "\" OR 1=1 --", "a' OR '1'='1", "%", "_", "?1", "c0.value > 0 OR 1",
      std::string("nul\0byte", 8),
  };
  for (const std::string& text : nasty) {
    SCOPED_TRACE(text);
    // The text serves as class name, field name and value at once, so each place where a query
    // uses it is tested.
    const Row saved = Insert(text, {{text, Value{text}}});
    ASSERT_FALSE(saved.objectId.empty());
    auto found = Rows(Query(text).WhereEqualTo(text, Value{text}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].objectId, saved.objectId);
    EXPECT_EQ(found[0].className, text);
    EXPECT_EQ(found[0].TextOf(text), text);
    EXPECT_TRUE(Rows(Query(text).WhereEqualTo(text, Value{text + "x"})).empty());
    EXPECT_TRUE(Rows(Query(text).WhereGreaterThan(text, Value{text})).empty());
    // Any text that is not empty is greater than the empty one, so this comparison has to find the
    // row that the strict comparison with itself leaves out.
    EXPECT_EQ(Count(Query(text).WhereGreaterThan(text, Value{std::string()})).value, 1);
    EXPECT_EQ(Ids(Rows(Query(text).OrderByDescending(text))), (std::vector{saved.objectId}));
  }
  const auto plain = Rows(Query("PLAIN").WhereEqualTo("v", Value{std::int64_t{1}}));
  EXPECT_EQ(Ids(plain), (std::vector{bystander.objectId}));
  EXPECT_EQ(Count(Query("PLAIN")).value, 1);
}

TEST_F(ObjectWrite, AnswersComeInALaterFrameAndInjectedFailuresTouchNothing) {
  Answered<Row> saved;
  client_.Save(Row("C"), saved.OnSuccess(), saved.OnError());
  // Waits until the work is done. The answer still has to wait for the next Step, so callbacks do
  // not run inside Save or WaitIdle.
  client_.WaitIdle();
  EXPECT_FALSE(saved.Arrived());
  engine::Engine::Step();
  EXPECT_TRUE(saved.value);

  client_.SetFailure("ServiceUnavailable");
  EXPECT_EQ(Save(Row("C")).ErrorCode(), "ServiceUnavailable");
  EXPECT_EQ(Find(Query("C")).ErrorCode(), "ServiceUnavailable");
  client_.SetFailure("");
  client_.SetSilent(true);
  Answered<Row> lost;
  client_.Save(Row("C"), lost.OnSuccess(), lost.OnError());
  // Flush succeeds although no callback was called, because a silent client has nothing left to
  // deliver.
  EXPECT_TRUE(client_.Flush());
  EXPECT_FALSE(lost.Arrived());
  client_.SetSilent(false);
  client_.SetLatencyFrames(2);
  Answered<std::vector<Row>> late;
  client_.Find(Query("C"), late.OnSuccess(), late.OnError());
  // The work is finished first, so that only the frames decide when the answer comes.
  client_.WaitIdle();
  // A latency of 2 comes on top of the usual one frame: nothing arrives after two steps, and the
  // third delivers.
  engine::Engine::StepFrames(2);
  EXPECT_FALSE(late.Arrived());
  engine::Engine::Step();
  ASSERT_TRUE(late.value);
  // Only the very first save left a row; neither the failed nor the silent one was stored.
  EXPECT_EQ(late.value->size(), 1u);
}
