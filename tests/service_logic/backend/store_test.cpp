/*
 * Tests accounts, balances and payment ids in a store that lives in a database, with the whole
 * suite run on each database named by the macro at the end. The fixture opens one store at the
 * test's location, makes players through `Login` and reads balances back. `Open` and `ClaimTitle`
 * return an error or nothing, so false means success; the other calls return a result with `ok`, a
 * value and an error. Tests that need a second connection open another one at the same location.
 */
#include "service_logic/backend/store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "service_logic/sql/open_database.h"
#include "service_logic/store_database.h"

using service_logic::backend::Account;
using service_logic::backend::Store;
namespace errors = service_logic::backend::errors;

namespace {

constexpr const char* kCurrency = "DM";

}  // namespace

class BackendStore : public StoreDatabaseTest {
 protected:
  void SetUp() override {
    StoreDatabaseTest::SetUp();
    // A skip in the base set-up only returns from that function, so it has to be checked here
    // before a store is opened.
    if (IsSkipped()) return;
    ASSERT_FALSE(store_.Open(Location(), Store::OpenMode::CreateIfMissing));
  }

  // A new account of `customId` with `balance` diamonds.
  std::string NewPlayer(const std::string& customId, int balance, std::int64_t createdAt = 1000) {
    const auto login = store_.Login(customId, true, "P-" + customId, kCurrency, balance, createdAt);
    // An account that already existed would carry an older balance, so the helper insists on a new
    // one.
    EXPECT_TRUE(login.ok && login.value.newlyCreated) << login.error.Report();
    return login.value.playFabId;
  }
  int Balance(const std::string& playerId) {
    const auto balances = store_.ReadBalances(playerId);
    EXPECT_TRUE(balances.ok) << balances.error.Report();
    return balances.value.at(kCurrency);
  }

  Store store_;
};

TEST_P(BackendStore, TheTitleIsClaimedOnceAndAnotherIsRefused) {
  EXPECT_FALSE(store_.ClaimTitle("A1"));
  Store other;
  ASSERT_FALSE(other.Open(Location(), Store::OpenMode::ExistingOnly));
  // The same title may be claimed again, even over another connection; only a different one is
  // refused.
  EXPECT_FALSE(other.ClaimTitle("A1"));
  const auto refused = other.ClaimTitle("B2");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, errors::kTitleMismatch);
}

TEST_P(BackendStore, LoginCreatesOnceAndAccountsAreFoundByIdOrCode) {
  const std::string first = NewPlayer("AbCd1234-x", 5, 200);
  NewPlayer("abcd9999-y", 0, 100);
  NewPlayer("zz", 0, 50);
  // The account exists, so the other id, the balance of 99 and the later time offered here are all
  // ignored.
  const auto again = store_.Login("AbCd1234-x", true, "P-other", kCurrency, 99, 300);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.value.playFabId, first);
  EXPECT_FALSE(again.value.newlyCreated);
  EXPECT_EQ(Balance(first), 5);
  // With creation turned off, an unknown id is an error and no account is made.
  EXPECT_EQ(store_.Login("nobody", false, "", kCurrency, 0, 0).error.code, errors::kAccountNotFound);

  // Without regard to ASCII case, oldest first.
  const auto byCode = store_.FindAccountsByCode("ABCD");
  ASSERT_TRUE(byCode.ok) << byCode.error.Report();
  std::vector<std::string> found;
  for (const Account& account : byCode.value) found.push_back(account.customId);
  // Both ids start with the code when case is ignored. The one created at 100 comes before the one
  // created at 200, although it was added later.
  EXPECT_EQ(found, (std::vector<std::string>{"abcd9999-y", "AbCd1234-x"}));
  const auto account = store_.FindAccount("AbCd1234-x");
  ASSERT_TRUE(account.ok);
  EXPECT_EQ(account.value.playerId, first);
  EXPECT_EQ(account.value.createdAt, 200);
}

TEST_P(BackendStore, ARequestIdChangesTheBalanceAtMostOnce) {
  const std::string player = NewPlayer("payer", 100);
  const auto paid = store_.ChangeBalance(player, kCurrency, -30, "req-1");
  ASSERT_TRUE(paid.ok) << paid.error.Report();
  EXPECT_EQ(paid.value.balance, 70);
  // The repeat gets the recorded outcome, a change of -30 and a balance of 70, and the purse is
  // not charged again.
  const auto repeat = store_.ChangeBalance(player, kCurrency, -30, "req-1");
  ASSERT_TRUE(repeat.ok);
  EXPECT_EQ(repeat.value.balance, 70);
  EXPECT_EQ(repeat.value.change, -30);
  EXPECT_EQ(Balance(player), 70);

  const auto settled = store_.SettlePayment(player, "req-1");
  ASSERT_TRUE(settled.ok);
  // True says that the payment was applied, so a caller who lost the first answer can find out.
  EXPECT_TRUE(settled.value);
  // An id settled before it arrived is voided: the late copy never applies.
  const auto voided = store_.SettlePayment(player, "req-2");
  ASSERT_TRUE(voided.ok);
  EXPECT_FALSE(voided.value);
  EXPECT_EQ(store_.ChangeBalance(player, kCurrency, -30, "req-2").error.code, errors::kPaymentVoided);
  EXPECT_EQ(Balance(player), 70);

  const std::string other = NewPlayer("other", 100);
  // A request id belongs to the player who first used it; another player can neither pay with it
  // nor settle it.
  EXPECT_EQ(store_.ChangeBalance(other, kCurrency, -30, "req-1").error.code, errors::kInvalidArgument);
  EXPECT_EQ(store_.SettlePayment(other, "req-1").error.code, errors::kInvalidArgument);
}

TEST_P(BackendStore, ARefusedChangeLeavesThePurseAsItWas) {
  const std::string player = NewPlayer("limits", 10);
  // 10 - 11 would go below zero, so nothing is taken.
  EXPECT_EQ(store_.ChangeBalance(player, kCurrency, -11, "req-a").error.code, errors::kInsufficientFunds);
  // 10 + (INT_MAX - 10) lands exactly on the largest balance, and one more is refused instead of
  // wrapping around.
  ASSERT_TRUE(store_.ChangeBalance(player, kCurrency, INT_MAX - 10).ok);
  EXPECT_EQ(store_.ChangeBalance(player, kCurrency, 1).error.code, errors::kBalanceOverflow);
  EXPECT_EQ(Balance(player), INT_MAX);
  // The refused request id was not recorded: it may still apply.
  EXPECT_TRUE(store_.ChangeBalance(player, kCurrency, -1, "req-a").ok);
  EXPECT_EQ(store_.ChangeBalance("P-none", kCurrency, 1).error.code, errors::kAccountNotFound);
}

// Connections of their own, as servers on several machines have: each read-then-write holds
// the write lock, so no subtraction overdraws the purse and a request id applies once.
TEST_P(BackendStore, ConcurrentConnectionsNeitherOverdrawNorPayTwice) {
  const std::string player = NewPlayer("shared", 95);
  constexpr int kWorkers = 8;
  // Each worker writes only to its own slot, and the slots are read after the joins, so they need
  // no lock.
  std::vector<int> paid(kWorkers, 0);
  std::vector<int> repeatsApplied(kWorkers, 0);
  std::atomic<int> unopened{0};
  std::vector<std::thread> workers;
  workers.reserve(kWorkers);
  for (int i = 0; i < kWorkers; ++i)
    workers.emplace_back([&, i] {
      Store store;
      // A failed open is counted and checked on the main thread. Without that count, a worker that
      // never ran would look like one whose payments were refused.
      if (store.Open(Location(), Store::OpenMode::ExistingOnly)) {
        ++unopened;
        return;
      }
      // 8 workers with 3 attempts each ask for 24 tens, far more than the 95 in the purse. Each
      // attempt has its own id, so none passes for a repeat.
      for (int attempt = 0; attempt < 3; ++attempt) {
        const auto change =
            store.ChangeBalance(player, kCurrency, -10, "w" + std::to_string(i) + "-" + std::to_string(attempt));
        if (change.ok) ++paid[i];
      }
      // Every worker sends the same request too.
      const auto same = store.ChangeBalance(player, kCurrency, -1, "everyone");
      // A repeat reports the recorded change, so each worker should see -1 although the purse
      // loses that 1 only once. A slot left at 0 means the call failed.
      if (same.ok) repeatsApplied[i] = same.value.change;
    });
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(unopened, 0);
  int subtractions = 0;
  for (int count : paid) subtractions += count;
  EXPECT_EQ(subtractions, 9);  // whenever "everyone" comes, 9 tens and 1 leave 4
  EXPECT_EQ(Balance(player), 4);
  for (int change : repeatsApplied) EXPECT_EQ(change, -1);
}

// A write lock that another connection holds past the busy timeout is worth trying again later.
TEST_P(BackendStore, AWriteLockHeldElsewhereGivesDatabaseBusy) {
  const std::string player = NewPlayer("waiting", 10);
  auto holder = service_logic::sql::OpenDatabase(Location());
  ASSERT_TRUE(holder.ok) << holder.error.Report();
  // Declared after the connection it runs on, so it ends first. It holds the write lock until the
  // end of the test, and the change below therefore cannot get it.
  service_logic::sql::WriteTransaction held(*holder.value);
  ASSERT_TRUE(held.Began());
  const auto change = store_.ChangeBalance(player, kCurrency, 1);
  ASSERT_FALSE(change.ok);
  EXPECT_EQ(change.error.code, errors::kDatabaseBusy) << change.error.Report();
  // Tells a caller that the same call may succeed later, unlike a refusal such as insufficient
  // funds.
  EXPECT_TRUE(change.error.IsTransient());
}

TEST_P(BackendStore, WhatIsWrittenOutlivesTheConnection) {
  const std::string player = NewPlayer("kept", 42);
  store_.Close();
  Store reopened;
  // `ExistingOnly` makes a missing database an error here, where creating one would hide the loss
  // behind an empty store.
  ASSERT_FALSE(reopened.Open(Location(), Store::OpenMode::ExistingOnly));
  const auto balances = reopened.ReadBalances(player);
  ASSERT_TRUE(balances.ok);
  EXPECT_EQ(balances.value.at(kCurrency), 42);
}

// Cases written with TEST_P run only once their suite is instantiated.
INSTANTIATE_ON_EACH_DATABASE(BackendStore);
