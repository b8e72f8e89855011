/*
 * Checks what clients, raw connections and processes see when they share one SQLite file. Backend
 * calls answer through callbacks, and Flush is called before their results are read. Raw sqlite3
 * connections and forked children play the competing writer, holding a transaction open, dying in
 * it or creating the file at the same moment. Balances are then compared on disk to show that only
 * committed changes count.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>

#include "support/backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::LoginResult;
using platform::backend::ModifyResult;
using platform::backend::Store;

using BackendSharing = BackendFixture;

TEST_F(BackendSharing, TwoClientsOnOneFileSeeOneAccountAndOnePurse) {
  Backend first(DatabaseFile());
  Backend second(DatabaseFile());
  const std::string playerId = LogIn(first, "device-1");
  Credit(playerId, 10);

  Answered<LoginResult> login;
  // The flag true permits creating an account, but the id is known already, so the login has to
  // find the first client's account.
  second.LoginWithCustomId("device-1", true, login.OnSuccess(), login.OnError());
  ASSERT_TRUE(second.Flush());
  ASSERT_TRUE(login.value);
  EXPECT_FALSE(login.value->newlyCreated);
  EXPECT_EQ(login.value->playFabId, playerId);

  // Sent without a request id or callbacks; the effect is read through the other client instead,
  // 10 - 4 = 6.
  first.SubtractUserVirtualCurrency("DI", 4, {}, {});
  ASSERT_TRUE(first.Flush());
  Answered<Balances> seen;
  second.GetUserInventory(seen.OnSuccess(), seen.OnError());
  ASSERT_TRUE(second.Flush());
  EXPECT_EQ(seen.value, (Balances{{"DI", 6}}));
}

TEST_F(BackendSharing, SubtractionsRacingFromTwoClientsNeverOverspendOrFailOnTheLock) {
  Backend first(DatabaseFile());
  Backend second(DatabaseFile());
  const std::string playerId = LogIn(first, "device-1");
  LogIn(second, "device-1");
  Credit(playerId, 50);

  int succeeded = 0;
  int refused = 0;
  std::vector<std::string> otherErrors;
  auto onSuccess = [&](const ModifyResult&) { ++succeeded; };
  // Running out of money is expected here. Anything else, such as a lock error, is collected so
  // that the test fails with its text.
  auto onError = [&](const platform::backend::Error& e) {
    if (e.code == "InsufficientFunds")
      ++refused;
    else
      otherErrors.push_back(e.Report());
  };
  // 80 attempts of 1 against a purse of 50: 50 succeed, 30 are refused and 0 is left, whichever
  // client gets in first.
  for (int i = 0; i < 40; ++i) {
    first.SubtractUserVirtualCurrency("DI", 1, onSuccess, onError);
    second.SubtractUserVirtualCurrency("DI", 1, onSuccess, onError);
  }
  ASSERT_TRUE(first.Flush());
  ASSERT_TRUE(second.Flush());
  // front() is evaluated only when the check fails, and then the list has at least one element.
  EXPECT_TRUE(otherErrors.empty()) << otherErrors.front();
  EXPECT_EQ(succeeded, 50);
  EXPECT_EQ(refused, 30);
  EXPECT_EQ(BalancesOnDisk(playerId), (Balances{{"DI", 0}}));
}

// A process that dies in the middle of a write transaction leaves the last committed state.
TEST_F(BackendSharing, AProcessKilledMidTransactionLeavesTheDatabaseWhole) {
  std::string playerId;
  {
    // Closed at the end of this block, before the fork, because an SQLite connection must not be
    // carried over into a child process.
    Backend backend(DatabaseFile());
    playerId = LogIn(backend, "device-1");
  }
  Credit(playerId, 10);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(DatabaseFile().c_str(), &db);
    // IMMEDIATE takes the write lock at once. No COMMIT follows, so neither the zeroed purses nor
    // the ghost account may be visible afterwards.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "UPDATE purses SET balance = 0", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO accounts VALUES ('ghost', 'ghost-device', 0)", nullptr, nullptr, nullptr);
    // Push the uncommitted pages to the write-ahead log, as a large write would.
    sqlite3_db_cacheflush(db);
    // SIGKILL cannot be caught, so no rollback or close runs. The _exit is reached only if raise
    // fails, and the parent would notice that.
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Proves that the child died from a signal and did not leave through _exit(0).
  ASSERT_TRUE(WIFSIGNALED(status));

  Backend backend(DatabaseFile());
  Answered<LoginResult> ghost;
  // With creation off, this login could succeed only if the ghost row had been committed.
  backend.LoginWithCustomId("ghost-device", false, ghost.OnSuccess(), ghost.OnError());
  ASSERT_TRUE(backend.Flush());
  EXPECT_EQ(ghost.ErrorCode(), "AccountNotFound");
  EXPECT_EQ(BalancesOnDisk(playerId), (Balances{{"DI", 10}}));

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  // integrity_check answers a single row "ok" when it finds no damage. The text belongs to the
  // statement, so it is compared before sqlite3_finalize.
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

TEST_F(BackendSharing, AConnectionClosedWithoutCommitLeavesTheOldStateToOthers) {
  std::string playerId;
  {
    Backend backend(DatabaseFile());
    playerId = LogIn(backend, "device-1");
  }
  Credit(playerId, 10);
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &writer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "UPDATE purses SET balance = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(BalancesOnDisk(playerId), (Balances{{"DI", 10}}));  // readers go on during the write
  // Closing a connection with an open transaction rolls it back, so the 99 never reaches other
  // connections.
  sqlite3_close(writer);
  EXPECT_EQ(BalancesOnDisk(playerId), (Balances{{"DI", 10}}));
}

// A passing failure: the same login succeeds once the other writer is done.
TEST_F(BackendSharing, ALockHeldPastTheBusyTimeoutAnswersATransientError) {
  {
    Backend backend(DatabaseFile());
    LogIn(backend, "device-1");
  }
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &writer), SQLITE_OK);
  // Holds the write lock without changing anything, so the login below cannot write its new
  // account.
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Backend backend(DatabaseFile());
  Answered<LoginResult> locked;
  backend.LoginWithCustomId("device-2", true, locked.OnSuccess(), locked.OnError());
  ASSERT_TRUE(backend.Flush());
  EXPECT_EQ(locked.ErrorCode(), "DatabaseBusy");
  ASSERT_TRUE(locked.error);
  EXPECT_TRUE(locked.error->IsTransient());

  // Closing releases the lock. The same Backend object is used again, which shows that the failed
  // login left it usable.
  sqlite3_close(writer);
  EXPECT_FALSE(LogIn(backend, "device-2").empty());
}

// Game instances started at the same moment all create the same new database: each one opens
// it, claims the title and creates its account.
TEST_F(BackendSharing, InstancesCreatingANewDatabaseTogetherAllOpenIt) {
  constexpr int kInstances = 8;
  constexpr int kRounds = 25;
  int failed = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto file = folder_.path() / ("round-" + std::to_string(round) + ".sqlite3");
    // The pipe is a starting gate. Nothing is ever written to it; a blocked read returns once no
    // write end is open any more, which frees all children together.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int instance = 0; instance < kInstances; ++instance) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // Each child has to drop its inherited copy of the write end, or the reads would never see
        // the end of the pipe.
        close(start[1]);
        char go;
        (void)!read(start[0], &go, 1);  // returns when the parent closes its end
        Store store;
        auto error = store.Open(file, Store::OpenMode::CreateIfMissing);
        if (!error) error = store.ClaimTitle("LEXIQUOR");
        if (!error) {
          const std::string id = std::to_string(instance);
          // Every instance logs in with its own device and player id, so they compete for the file
          // and not for one account.
          const auto login = store.Login("device-" + id, true, "player-" + id, "DI", 0, 0);
          if (!login.ok) error = login.error;
        }
        if (error) std::fprintf(stderr, "instance %d: %s\n", instance, error->Report().c_str());
        // The exit code carries the result to the parent. _exit skips the exit handlers and stream
        // buffers copied from the test process.
        _exit(error ? 1 : 0);
      }
      children.push_back(child);
    }
    close(start[0]);
    close(start[1]);  // all instances go at once
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      // A crash counts as a failure just like a nonzero exit code. In total 8 * 25 = 200 starts
      // are judged.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
  }
  EXPECT_EQ(failed, 0) << "of " << kInstances * kRounds << " starts";
}
