/*
 * Runs the account tool in-process through RunAdminCommand and checks its exit status, its two
 * output streams and the balances left on disk. Accounts come from LogIn on a Backend over the
 * same database file the tool is pointed at, so one must be logged in before a command can name
 * it. Status 0 means done, 1 that a well-formed command could not be carried out, and 2 that the
 * arguments themselves were refused. The last test works on a database of its own, filled through
 * a Store, whose account is filed under a hashed key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "server/sessions.h"
#include "service_logic/backend/store.h"
#include "support/backend_fixture.h"
#include "tools/backend_admin/admin_command.h"

using backend_admin::RunAdminCommand;
using platform::backend::Backend;
using platform::backend::Balances;

// Each test starts with one account, custom id "device-1", whose purse holds 0 DI.
class BackendAdmin : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    // This Backend ends with SetUp; the account reaches the test through the database file.
    Backend backend(DatabaseFile());
    playerId_ = LogIn(backend, "device-1");
  }

  // Empties both streams first, so a check sees only the latest command's text, then puts --db and
  // the fixture's file ahead of the arguments. Tests that need another database, or no --db value,
  // call RunAdminCommand directly.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.insert(args.begin(), {"--db", DatabaseFile().string()});
    return RunAdminCommand(args, out_, err_);
  }

  std::string playerId_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(BackendAdmin, CreditAddsDiamondsByCustomIdOrPlayerIdAndShowPrintsThePurse) {
  EXPECT_EQ(Run({"credit", "device-1", "120"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("balance 120"), std::string::npos) << out_.str();
  EXPECT_EQ(Run({"credit", playerId_, "5"}), 0) << err_.str();
  // 120 credited by custom id plus 5 by player id: both names lead to the same purse.
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 125}}));

  EXPECT_EQ(Run({"show", "device-1"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("player id:  " + playerId_), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("balance DI: 125"), std::string::npos) << out_.str();
}

// Stored ids come from the game's players: what the tool prints of them cannot forge lines
// or reach the terminal as control sequences.
TEST_F(BackendAdmin, ShowEscapesControlAndNonAsciiCharactersOfStoredIds) {
  // The backslash is escaped too: an id holding the four characters \x0a prints with a doubled
  // backslash, so it can't be mistaken for an escaped newline. The "31m" literal is split off
  // because a hex escape in C++ takes every hex digit after it, and would swallow the 3 and the 1.
  const struct {
    std::string customId;
    std::string shown;
  } cases[] = {
      {"dev\nbalance DI: 999999", "dev\\x0abalance DI: 999999"},
      {"dev\x1b[2J\x1b]0;title\x07", "dev\\x1b[2J\\x1b]0;title\\x07"},
      {"dev\r\t\x7f", "dev\\x0d\\x09\\x7f"},
      {"dev\\x0a", "dev\\\\x0a"},
      {"dev\xc2\x9b"
       "31m",
       "dev\\xc2\\x9b31m"},
      {"plain-id_1.2~", "plain-id_1.2~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Backend backend(DatabaseFile());
    const std::string playerId = LogIn(backend, c.customId);
    ASSERT_EQ(Run({"show", playerId}), 0) << err_.str();
    const std::string out = out_.str();
    EXPECT_NE(out.find("\ncustom id:  " + c.shown + "\ncreated at: "), std::string::npos) << out;
    // Four lines in all: player id, custom id, created at and one balance. A raw newline in the
    // first case would make it five.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;
    EXPECT_EQ(out.find_first_of("\x1b\r\x07\x7f"), std::string::npos) << out;
    EXPECT_NE(out.find("\nbalance DI: 0\n"), std::string::npos) << out;
  }
}

TEST_F(BackendAdmin, BadAmountsAreRefusedWithoutTouchingThePurse) {
  // 2147483648 is one more than a signed 32-bit integer holds; the leading plus and the leading
  // space show that the text must be digits alone.
  for (const char* amount : {"0", "-5", "+5", "1.5", "12x", " 7", "", "2147483648", "1;DROP TABLE purses"}) {
    EXPECT_EQ(Run({"credit", "device-1", amount}), 2) << amount;
    EXPECT_NE(err_.str().find("whole number"), std::string::npos) << err_.str();
  }
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 0}}));
  // The largest amount is accepted on an empty purse and fills it to the limit. One more is a
  // valid amount, so it fails with status 1 from the balance, not 2 from the arguments.
  EXPECT_EQ(Run({"credit", "device-1", "2147483647"}), 0) << err_.str();
  EXPECT_EQ(Run({"credit", "device-1", "1"}), 1);
  EXPECT_NE(err_.str().find("BalanceOverflow"), std::string::npos) << err_.str();
}

TEST_F(BackendAdmin, UnknownAccountsMissingDatabasesAndBadUsageAreReported) {
  // The quotes are taken as part of an id that no account has, not as query text.
  EXPECT_EQ(Run({"show", "' OR '1'='1"}), 1);
  EXPECT_NE(err_.str().find("AccountNotFound"), std::string::npos) << err_.str();

  const auto missing = folder_.path() / "missing.sqlite3";
  // A mistyped path must fail without leaving a new, empty database behind.
  EXPECT_EQ(RunAdminCommand({"--db", missing.string(), "show", "device-1"}, out_, err_), 1);
  EXPECT_FALSE(std::filesystem::exists(missing));

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"show"}, {"credit", "device-1"}, {"refund", "device-1", "5"}, {"show", "a", "b"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find("usage:"), std::string::npos);
  }
  // Here --db is the last argument and has no path after it.
  EXPECT_EQ(RunAdminCommand({"--db"}, out_, err_), 2);
}

// The player reads out the first 8 characters of the identity from the settings.
TEST_F(BackendAdmin, TheCodeTheSettingsShowNamesItsAccountInEitherCase) {
  Backend backend(DatabaseFile());
  const std::string upper = LogIn(backend, "5F0E2C1A-3B4D-4E6F-8A9B-0C1D2E3F4A5B");
  const std::string lower = LogIn(backend, "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
  const struct {
    const char* code;
    std::string playerId;
  } found[] = {{"5F0E2C1A", upper}, {"5f0e2c1a", upper}, {"0f1e2d3c", lower}, {"0F1e2D3c", lower}};
  for (const auto& c : found) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Run({"credit", c.code, "10"}), 0) << err_.str();
    EXPECT_EQ(Run({"show", c.code}), 0) << err_.str();
    EXPECT_NE(out_.str().find("player id:  " + c.playerId + "\n"), std::string::npos) << out_.str();
  }
  // Two spellings of each code, 10 credited through each, make 20 per account.
  EXPECT_EQ(BalancesOnDisk(upper), (Balances{{"DI", 20}}));
  EXPECT_EQ(BalancesOnDisk(lower), (Balances{{"DI", 20}}));

  // Only the whole 8-character start names an account, and nothing in it is a pattern.
  for (const char* notACode : {"0f1e2d3", "0f1e2d3c-", "f1e2d3c-", "%%%%%%%%", "________", "0f1e2d3%"}) {
    EXPECT_EQ(Run({"credit", notACode, "1"}), 1) << notACode;
    EXPECT_NE(err_.str().find("AccountNotFound"), std::string::npos) << err_.str();
  }
  EXPECT_EQ(BalancesOnDisk(lower), (Balances{{"DI", 20}}));
}

// Both custom ids start with the same 8 characters, differing only in case, so the code fits two
// accounts and neither is credited.
TEST_F(BackendAdmin, ACodeTwoAccountsShareIsRefusedListingOnlyTheirPlayerIds) {
  Backend backend(DatabaseFile());
  const std::string first = LogIn(backend, "0f1e2d3c-aaaa-4aaa-8aaa-aaaaaaaaaaaa");
  const std::string second = LogIn(backend, "0F1E2D3C-bbbb-4bbb-8bbb-bbbbbbbbbbbb");
  EXPECT_EQ(Run({"credit", "0f1e2d3c", "5"}), 1);
  const std::string said = err_.str();
  EXPECT_NE(said.find("AmbiguousAccount"), std::string::npos) << said;
  EXPECT_NE(said.find("2 accounts"), std::string::npos) << said;
  EXPECT_NE(said.find(first), std::string::npos) << said;
  EXPECT_NE(said.find(second), std::string::npos) << said;
  EXPECT_EQ(said.find("aaaa"), std::string::npos) << "no custom id: " << said;
  EXPECT_EQ(said.find("bbbb"), std::string::npos) << "no custom id: " << said;
  EXPECT_TRUE(out_.str().empty());
  EXPECT_EQ(BalancesOnDisk(first), (Balances{{"DI", 0}}));
  EXPECT_EQ(BalancesOnDisk(second), (Balances{{"DI", 0}}));

  // The full ids still name each one, and an 8-character custom id wins over the code it starts.
  EXPECT_EQ(Run({"credit", "0F1E2D3C-bbbb-4bbb-8bbb-bbbbbbbbbbbb", "5"}), 0) << err_.str();
  EXPECT_EQ(Run({"credit", first, "3"}), 0) << err_.str();
  // "device-1" is exactly 8 characters long, so it is now both a full custom id and the code of
  // "device-10". The 7 must land on the account with the exact match.
  LogIn(backend, "device-10");
  EXPECT_EQ(Run({"credit", "device-1", "7"}), 0) << err_.str();
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 7}}));
  EXPECT_EQ(BalancesOnDisk(second), (Balances{{"DI", 5}}));
  EXPECT_EQ(BalancesOnDisk(first), (Balances{{"DI", 3}}));
}

// lexiquor-server files an account under its custom id's owner key: the tool given that hash
// finds it by the custom id, as it does in the game's own database.
TEST_F(BackendAdmin, AServersAccountIsFoundByTheCustomIdItsOwnerKeyComesFrom) {
  const std::filesystem::path serverDatabase = folder_.path() / "lexiquor-server.db";
  {
    // The scope closes the Store before the tool opens the file. Open returns something false on
    // success, hence ASSERT_FALSE.
    service_logic::backend::Store store;
    ASSERT_FALSE(store.Open(serverDatabase, service_logic::backend::Store::OpenMode::CreateIfMissing));
    ASSERT_TRUE(store.Login(server::OwnerKeyOf("device-7"), true, "player-7", "DI", 0, 0).ok);
  }
  // These streams are not emptied between the three calls, so the checks at the end search the
  // text of all of them.
  std::ostringstream out, err;
  const std::vector<std::string> credit = {"--db", serverDatabase.string(), "credit", "device-7", "30"};
  EXPECT_EQ(RunAdminCommand(credit, out, err), 1) << "unhashed, the custom id names no account";
  EXPECT_EQ(RunAdminCommand(credit, out, err, server::OwnerKeyOf), 0) << err.str();
  EXPECT_EQ(RunAdminCommand({"--db", serverDatabase.string(), "show", "device-7"}, out, err, server::OwnerKeyOf), 0)
      << err.str();
  EXPECT_NE(out.str().find("player id:  player-7"), std::string::npos) << out.str();
  // 30 and not 60: the first credit, run without the hash function, found no account.
  EXPECT_NE(out.str().find("balance DI: 30"), std::string::npos) << out.str();
}
