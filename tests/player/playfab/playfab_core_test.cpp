/*
 * Checks how the cached diamond count follows the back end's answers to reads, subtractions and
 * additions, and when it must stay put. The purse tests start with 10 in both the cache and the
 * server account, send requests through the core, and let Settle bring in the answers, so a check
 * before Settle sees local changes and one after it sees the server's word. A second back-end
 * object on the same database file plays another device, which lets cache and server drift apart
 * on purpose.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/playfab_fixture.h"

namespace plog = base::log;

// The core with the game's client logged in to an account holding `diamonds`.
class PlayFabPurse : public PlayFabFixture {
 protected:
  // The order matters: the login passes false for account creation, so the account has to be
  // registered first, and the credit has to be there before the cache is read.
  void SetUp() override {
    PlayFabFixture::SetUp();
    RegisterElsewhere(kIdentity);
    CreditDiamonds(kIdentity, 10);
    Client().LoginWithCustomId(kIdentity, false, {}, {});
    Settle();
    core_ = CreateCore();
    core_->GetUserInventory();
    Settle();
    // A fatal failure in SetUp keeps the test body from running, so the sums in the tests can rely
    // on 10.
    ASSERT_EQ(core_->DiamondCount, 10);
    plog::Clear();
  }

  // Another device of the same player spends on the server.
  void SpendElsewhere(int amount) {
    // This object has its own login on the same database file, so core_ hears nothing of the
    // spending and its cache goes stale.
    platform::backend::Backend other(platform::backend::DatabasePath());
    other.LoginWithCustomId(kIdentity, false, {}, {});
    other.SubtractUserVirtualCurrency("DI", amount, {}, {});
    ASSERT_TRUE(other.Flush());
  }

  static constexpr const char* kIdentity = "5f0e2c1a-3b4d-4e6f-8a9b-0c1d2e3f4a5b";
  engine::Ref<PlayFabCore> core_;
};

TEST_F(PlayFabPurse, ABalanceAnswerWithoutDiamondsLeavesTheCache) {
  // A new account of this title holds GD and no DI entry. The callback then hands on 0, but the
  // cached 10 must not be overwritten by a currency that is missing from the answer.
  platform::backend::TitleSettings::Use({"LEXIQUOR", "GD", 0});
  Client().LoginWithCustomId("gold-only-device", true, {}, {});
  Settle();
  std::vector<int> handedOn;
  core_->GetUserInventory([&](int value) { handedOn.push_back(value); });
  Settle();
  EXPECT_EQ(core_->DiamondCount, 10);
  EXPECT_EQ(handedOn, std::vector<int>{0});
  EXPECT_TRUE(plog::Contains("インベントリの情報の取得に成功", plog::Level::Info));
  EXPECT_TRUE(plog::Contains("仮想通貨 GD : 0", plog::Level::Info));
}

TEST_F(PlayFabPurse, ASubtractionAnswerSetsTheCacheToTheServersBalance) {
  SpendElsewhere(5);  // the server now holds 5; the cache still says 10
  int succeeded = 0;
  // The numbers tell the sources apart: the local payment makes the cache 7, the server goes from
  // 5 to 2, and the answer's balance replaces the 7. Applying the answer's -3 to the cache instead
  // would give 4.
  core_->DiamondCount -= 3;  // the header pays first, then asks the server
  core_->SubtractUserVirtualCurrency(3, [&] { ++succeeded; });
  EXPECT_EQ(core_->DiamondCount, 7);
  Settle();
  EXPECT_EQ(core_->DiamondCount, 2);
  EXPECT_EQ(ServerDiamonds(kIdentity), 2);
  EXPECT_EQ(succeeded, 1);
  for (const char* line : {"仮想通貨の減額開始", "仮想通貨の追加に成功", "変更した仮想通貨のコード : DI",
                           "変更後の残高 : 2", "加算額 : -3"})
    EXPECT_TRUE(plog::Contains(line, plog::Level::Info)) << line;
}

TEST_F(PlayFabPurse, ARefusedSubtractionIsLoggedAndTheCacheIsReadAgain) {
  SpendElsewhere(8);  // the server holds 2
  int failed = 0;
  // The cache drops to 7 before the server, holding 2, refuses to give 3. The test asks for no
  // read itself, so the final 2 has to come from a read the core sends after the refusal.
  core_->DiamondCount -= 3;
  core_->SubtractUserVirtualCurrency(3, {}, [&] { ++failed; });
  Settle();
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(plog::Contains("仮想通貨の追加に失敗\nInsufficientFunds", plog::Level::Error));
  EXPECT_EQ(ServerDiamonds(kIdentity), 2);
  EXPECT_EQ(core_->DiamondCount, 2);
}

TEST_F(PlayFabPurse, AFailedBalanceReadRunsTheErrorCallbackAndKeepsTheCache) {
  Client().SetFailure("ServiceUnavailable");
  int failed = 0;
  core_->GetUserInventory([](int) { ADD_FAILURE() << "no success expected"; }, [&] { ++failed; });
  Settle();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(core_->DiamondCount, 10);
  EXPECT_TRUE(plog::Contains("インベントリの情報の取得に失敗\nServiceUnavailable", plog::Level::Error));
}

TEST_F(PlayFabPurse, EachRequestKeepsItsOwnCallbacksWhateverIsSentMeanwhile) {
  struct Case {
    const char* why;
    bool refused;  // the subtraction fails
    bool readHasCallbacks;
  };
  const Case cases[] = {
      {"a refused payment, then a read without callbacks", true, false},
      {"a refused payment, then a read with its own", true, true},
      {"a payment that goes through, then a read without callbacks", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> calls;
    if (c.refused) Client().SetFailure("ServiceUnavailable");
    core_->SubtractUserVirtualCurrency(
        2, [&] { calls.push_back("paid"); }, [&] { calls.push_back("refused"); });
    // Cleared before Settle, so the failure has to belong to the payment already sent while the
    // read that follows succeeds.
    Client().SetFailure("");
    if (c.readHasCallbacks)
      core_->GetUserInventory([&](int value) { calls.push_back("read " + std::to_string(value)); },
                              [&] { calls.push_back("read failed"); });
    else
      core_->GetUserInventory();
    Settle();
    std::vector<std::string> expected{c.refused ? "refused" : "paid"};
    if (c.readHasCallbacks) expected.push_back("read 10");
    EXPECT_EQ(calls, expected);
  }
  // The two refused payments leave 10, which is what the second case reads. The last one goes
  // through, and as this test never lowers the cache itself, the 8 comes from the server's answer.
  EXPECT_EQ(core_->DiamondCount, 8);
}

TEST_F(PlayFabPurse, TwoPendingReadsEachGetTheirAnswer) {
  std::vector<std::string> calls;
  core_->GetUserInventory([&](int value) { calls.push_back("first " + std::to_string(value)); });
  core_->GetUserInventory([&](int value) { calls.push_back("second " + std::to_string(value)); });
  Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"first 10", "second 10"}));
}

TEST_F(PlayFabPurse, AddingIsRefusedOutsideDeveloperBuilds) {
  core_->AddUserVirtualCurrency(10);
  Settle();
#ifdef LEXIQUOR_DEVELOPER_BUILD
  EXPECT_EQ(core_->DiamondCount, 20);
  EXPECT_EQ(ServerDiamonds(kIdentity), 20);
#else
  EXPECT_TRUE(plog::Contains("仮想通貨の追加に失敗\nNotAllowed", plog::Level::Error));
  EXPECT_EQ(core_->DiamondCount, 10);
  EXPECT_EQ(ServerDiamonds(kIdentity), 10);
#endif
}

#ifdef LEXIQUOR_DEVELOPER_BUILD
TEST_F(PlayFabPurse, DeveloperKeysAddSubtractAndRead) {
  core_->DebugCheck('P');
  Settle();
  core_->DebugCheck('o');
  Settle();
  // Each key's answer is settled before the next key, so this read sees both changes; a total of
  // 10 means the amounts added and subtracted cancel out.
  core_->DebugCheck('I');
  Settle();
  EXPECT_TRUE(plog::Contains("仮想通貨 追加成功しました!"));
  EXPECT_TRUE(plog::Contains("仮想通貨 減算成功しました!"));
  EXPECT_TRUE(plog::Contains("仮想通貨を取得しました:合計数10"));
}
#endif

TEST_F(PlayFabPurse, ALaterCoreLosesOnlyItsComponent) {
  auto otherObject = engine::GameObject::Create("Other");
  auto duplicate = otherObject->AddComponent<PlayFabCore>();
  // A frame has to pass before the duplicate is checked. Its object must survive because it may
  // carry other components.
  engine::Engine::Step();
  EXPECT_FALSE(duplicate.Alive());
  EXPECT_TRUE(otherObject.Alive());
  EXPECT_EQ(PersistentSingleton<PlayFabCore>::Instance(), core_);
}
