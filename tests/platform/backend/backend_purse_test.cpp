/*
 * Checks the arithmetic and the limits of a purse, without request ids. Subtractions and additions
 * go through the client and are compared with the balance on disk, while the upper limit is tested
 * on the store itself. Each test starts from a purse of 10 diamonds, and a refused change must
 * leave it as it was.
 */
#include <gtest/gtest.h>

#include "support/backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::ModifyResult;

class BackendPurse : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    playerId_ = LogIn(backend_, "device-1");
    Credit(playerId_, 10);
  }

  // Sends no request id, so two equal calls are two separate charges.
  Answered<ModifyResult> Subtract(const std::string& code, int amount) {
    Answered<ModifyResult> answer;
    backend_.SubtractUserVirtualCurrency(code, amount, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(backend_.Flush());
    return answer;
  }

  Backend backend_{DatabaseFile()};
  std::string playerId_;
};

TEST_F(BackendPurse, SubtractionAnswersTheNewBalanceAndTheChange) {
  auto answer = Subtract("DI", 3);
  ASSERT_TRUE(answer.value) << answer.ErrorCode();
  EXPECT_EQ(answer.value->code, "DI");
  EXPECT_EQ(answer.value->balance, 7);
  EXPECT_EQ(answer.value->change, -3);
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 7}}));

  auto all = Subtract("DI", 7);
  ASSERT_TRUE(all.value);
  EXPECT_EQ(all.value->balance, 0);
}

TEST_F(BackendPurse, RefusedSubtractionsChangeNothing) {
  struct Case {
    const char* code;
    int amount;
    const char* error;
  } cases[] = {
      {"DI", 11, "InsufficientFunds"},
      {"DI", 0, "InvalidArgument"},
      {"DI", -5, "InvalidArgument"},
      {"GD", 1, "UnknownCurrency"},
  };
  // 11 is one more than the purse holds. Zero and negative amounts are refused as well, otherwise
  // subtracting -5 would add 5.
  for (const auto& c : cases) {
    auto answer = Subtract(c.code, c.amount);
    EXPECT_EQ(answer.ErrorCode(), c.error) << c.code << " " << c.amount;
    EXPECT_FALSE(answer.value);
  }
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 10}}));
}

TEST_F(BackendPurse, AddingIsOnlyForDeveloperBuilds) {
  Answered<ModifyResult> answer;
  // The call compiles in both kinds of build; only the answer differs, 10 + 5 = 15 or NotAllowed
  // with the purse still at 10.
  backend_.AddUserVirtualCurrency("DI", 5, answer.OnSuccess(), answer.OnError());
  ASSERT_TRUE(backend_.Flush());
#ifdef LEXIQUOR_DEVELOPER_BUILD
  ASSERT_TRUE(answer.value) << answer.ErrorCode();
  EXPECT_EQ(answer.value->balance, 15);
  EXPECT_EQ(answer.value->change, 5);
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 15}}));
#else
  EXPECT_EQ(answer.ErrorCode(), "NotAllowed");
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 10}}));
#endif
}

TEST_F(BackendPurse, TheStoreRefusesABalancePastTheIntRange) {
  // Opened directly on the same file beside the fixture's client, since the client's own way to
  // add is closed in ordinary builds.
  platform::backend::Store store;
  ASSERT_FALSE(store.Open(DatabaseFile(), platform::backend::Store::OpenMode::ExistingOnly));
  // 10 + INT_MAX does not fit in an int and is refused; INT_MAX - 10 then lands exactly on the
  // limit, which also shows the refusal changed nothing.
  EXPECT_EQ(store.ChangeBalance(playerId_, "DI", INT_MAX).error.code, "BalanceOverflow");
  EXPECT_TRUE(store.ChangeBalance(playerId_, "DI", INT_MAX - 10).ok);
  EXPECT_EQ(store.ChangeBalance("no-such-player", "DI", 1).error.code, "AccountNotFound");
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", INT_MAX}}));
}
