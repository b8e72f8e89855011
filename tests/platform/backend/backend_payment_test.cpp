/*
 * Checks that a request id makes a payment happen at most once. Subtract sends a charge under an
 * id, and Settle asks whether that id was applied, closing it for good if it was not. Charges and
 * settlements are recorded in the database, so the rules hold across connections and players. One
 * test removes the payments table to check that opening an older database brings it back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::ModifyResult;

// Each test begins with device-1 logged in and 10 diamonds in its purse.
class BackendPayment : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    playerId_ = LogIn(backend_, "device-1");
    Credit(playerId_, 10);
  }

  // Takes the client as a parameter so that one test can send the same id over different
  // connections.
  static Answered<ModifyResult> Subtract(Backend& backend, int amount, const std::string& requestId) {
    Answered<ModifyResult> answer;
    backend.SubtractUserVirtualCurrency("DI", amount, requestId, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(backend.Flush());
    return answer;
  }
  static Answered<bool> Settle(Backend& backend, const std::string& requestId) {
    Answered<bool> answer;
    backend.SettlePayment(requestId, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(backend.Flush());
    return answer;
  }

  Backend backend_{DatabaseFile()};
  std::string playerId_;
};

TEST_F(BackendPayment, ARepeatedRequestIdChargesOnceAndAnswersAsTheFirst) {
  auto first = Subtract(backend_, 3, "req-1");
  ASSERT_TRUE(first.value) << first.ErrorCode();
  EXPECT_EQ(first.value->balance, 7);

  // The same id again, also from another connection after the purse changed otherwise.
  Backend other(DatabaseFile());
  LogIn(other, "device-1");
  ASSERT_TRUE(Subtract(other, 2, "req-2").value);
  // The purse is at 5 by now (10 - 3 - 2), but the repeat returns the recorded answer: balance 7,
  // change -3.
  for (Backend* client : {&backend_, &other}) {
    auto again = Subtract(*client, 3, "req-1");
    ASSERT_TRUE(again.value) << again.ErrorCode();
    EXPECT_EQ(again.value->balance, 7);
    EXPECT_EQ(again.value->change, -3);
  }
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 5}}));

  // A refused subtraction records nothing: the id may still apply later.
  EXPECT_EQ(Subtract(backend_, 50, "req-3").ErrorCode(), "InsufficientFunds");
  // The same id now goes through with an affordable amount and takes the last 5.
  ASSERT_TRUE(Subtract(backend_, 5, "req-3").value);
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 0}}));
}

TEST_F(BackendPayment, SettlingTellsWhetherTheIdAppliedAndVoidsOneThatDidNot) {
  ASSERT_TRUE(Subtract(backend_, 4, "paid").value);
  auto applied = Settle(backend_, "paid");
  ASSERT_TRUE(applied.value) << applied.ErrorCode();
  EXPECT_TRUE(*applied.value);

  // Settling an id with no charge answers false and voids it, which is an answer and not an error.
  auto missing = Settle(backend_, "never-arrived");
  ASSERT_TRUE(missing.value) << missing.ErrorCode();
  EXPECT_FALSE(*missing.value);
  // The request arriving after its settlement never charges.
  EXPECT_EQ(Subtract(backend_, 4, "never-arrived").ErrorCode(), "PaymentVoided");
  auto again = Settle(backend_, "never-arrived");
  ASSERT_TRUE(again.value);
  EXPECT_FALSE(*again.value);
  // Only the paid 4 has left the purse: 10 - 4 = 6.
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 6}}));
}

TEST_F(BackendPayment, AnotherPlayersRequestIdIsRefused) {
  ASSERT_TRUE(Subtract(backend_, 1, "mine").value);
  Backend other(DatabaseFile());
  const std::string otherId = LogIn(other, "device-2");
  Credit(otherId, 10);
  // Request ids are shared by all players of a database, so device-2 can neither pay with nor
  // settle an id that device-1 used.
  EXPECT_EQ(Subtract(other, 1, "mine").ErrorCode(), "InvalidArgument");
  EXPECT_EQ(Settle(other, "mine").ErrorCode(), "InvalidArgument");
  EXPECT_EQ(Settle(other, "").ErrorCode(), "InvalidArgument");
  EXPECT_EQ(BalancesOnDisk(otherId), (Balances{{"DI", 10}}));
}

TEST_F(BackendPayment, ADatabaseOfTheFirstVersionGainsThePaymentsAndKeepsItsPurses) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &db), SQLITE_OK);
    // Takes the file back to version 1 by dropping the table and resetting user_version, the
    // number by which the next opening can tell what to add.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE payments; PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  Backend reopened(DatabaseFile());
  LogIn(reopened, "device-1");
  ASSERT_TRUE(Subtract(reopened, 2, "after-upgrade").value);
  // The repeat charges nothing only if the restored table recorded the first, so the purse ends at
  // 8 and not 6.
  ASSERT_TRUE(Subtract(reopened, 2, "after-upgrade").value);
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 8}}));
}
