/*
 * Checks how a login finds or creates an account, and which error each refused login gives. A
 * request is sent with the two callbacks of an Answered object, Flush carries it through to its
 * answer, and only then does the test read value or error. State passes between clients through
 * the fixture's database file, which is how a second title can meet the first one's data.
 */
#include <gtest/gtest.h>

#include "engine/random.h"
#include "support/backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::LoginResult;
using platform::backend::TitleSettings;

using BackendAccounts = BackendFixture;

TEST_F(BackendAccounts, FirstLoginCreatesTheAccountWithAnEmptyPurseAndLaterLoginsFindIt) {
  Backend backend(DatabaseFile());
  Answered<LoginResult> first;
  backend.LoginWithCustomId("device-1", true, first.OnSuccess(), first.OnError());
  ASSERT_TRUE(backend.Flush());
  ASSERT_TRUE(first.value) << (first.error ? first.error->Report() : "no answer");
  EXPECT_TRUE(first.value->newlyCreated);
  EXPECT_TRUE(engine::Guid::IsWellFormed(first.value->playFabId));

  Answered<Balances> inventory;
  backend.GetUserInventory(inventory.OnSuccess(), inventory.OnError());
  ASSERT_TRUE(backend.Flush());
  EXPECT_EQ(inventory.value, (Balances{{"DI", 0}}));

  // Once the account exists the create flag makes no difference: both rounds must find the same
  // player id.
  for (bool createAccount : {true, false}) {
    Answered<LoginResult> again;
    backend.LoginWithCustomId("device-1", createAccount, again.OnSuccess(), again.OnError());
    ASSERT_TRUE(backend.Flush());
    ASSERT_TRUE(again.value);
    EXPECT_FALSE(again.value->newlyCreated);
    EXPECT_EQ(again.value->playFabId, first.value->playFabId);
  }
}

TEST_F(BackendAccounts, LoginsThatCannotSucceedAnswerAnErrorAndCreateNothing) {
  Backend backend(DatabaseFile());
  struct Case {
    std::string customId;
    bool createAccount;
    const char* code;
  } cases[] = {
      {"unknown", false, "AccountNotFound"},
      {"", true, "InvalidArgument"},
      {std::string(Backend::kMaxCustomIdLength + 1, 'x'), true, "InvalidArgument"},
  };
  // The empty id and the one a single character over the limit are refused even though they ask
  // for creation; the unknown id fails because it does not.
  for (const auto& c : cases) {
    Answered<LoginResult> login;
    backend.LoginWithCustomId(c.customId, c.createAccount, login.OnSuccess(), login.OnError());
    ASSERT_TRUE(backend.Flush());
    EXPECT_EQ(login.ErrorCode(), c.code) << c.customId.size();
    EXPECT_FALSE(login.value);
  }
  // No login above succeeded, so this client has no player whose purse it could read.
  Answered<Balances> inventory;
  backend.GetUserInventory(inventory.OnSuccess(), inventory.OnError());
  ASSERT_TRUE(backend.Flush());
  EXPECT_EQ(inventory.ErrorCode(), "NotLoggedIn");
}

TEST_F(BackendAccounts, TitleSettingsGiveTheNewPurseAndADatabaseServesOneTitle) {
  // Currency and opening amount come from these settings, so the new purse holds GD 7.
  TitleSettings::Use({"LEXIQUOR", "GD", 7});
  {
    Backend backend(DatabaseFile());
    LogIn(backend, "device-1");
    Answered<Balances> inventory;
    backend.GetUserInventory(inventory.OnSuccess(), inventory.OnError());
    ASSERT_TRUE(backend.Flush());
    EXPECT_EQ(inventory.value, (Balances{{"GD", 7}}));
  }
  // The first login tied the file to LEXIQUOR, so even a known device id is turned away under
  // another title.
  TitleSettings::Use({"OTHER-TITLE", "DI", 0});
  Backend other(DatabaseFile());
  Answered<LoginResult> login;
  other.LoginWithCustomId("device-1", true, login.OnSuccess(), login.OnError());
  ASSERT_TRUE(other.Flush());
  EXPECT_EQ(login.ErrorCode(), "TitleMismatch");
}

TEST_F(BackendAccounts, AnUnwritableDatabaseAnswersADatabaseError) {
  // A folder where the file should be cannot be opened as a database.
  std::filesystem::create_directories(DatabaseFile());
  Backend backend(DatabaseFile());
  Answered<LoginResult> login;
  // The failed open is reported as the answer to a request, through the same error callback as
  // other refusals.
  backend.LoginWithCustomId("device-1", true, login.OnSuccess(), login.OnError());
  ASSERT_TRUE(backend.Flush());
  EXPECT_EQ(login.ErrorCode(), "DatabaseError");
}
