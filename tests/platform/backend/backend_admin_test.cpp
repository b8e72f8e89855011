/*
 * Runs the admin command in-process with argument lists and judges it by exit code, printed text
 * and the balances left on disk. Exit code 0 means done, 1 that the request was understood but
 * could not be carried out, and 2 that the arguments were wrong. A client first creates the
 * account that the commands then find by custom id or player id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/backend/admin_command.h"
#include "support/backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::RunAdminCommand;

// Starts each test with one account for device-1; the client that made it is gone before the first
// command runs.
class BackendAdmin : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    Backend backend(DatabaseFile());
    playerId_ = LogIn(backend, "device-1");
  }

  // Both streams are emptied first, so the text checked belongs to the latest command only. Tests
  // that call RunAdminCommand directly skip this and the added --db pair.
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
  // Both names lead to the same purse: 120 + 5 = 125.
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 125}}));

  EXPECT_EQ(Run({"show", "device-1"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("player id:  " + playerId_), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("balance DI: 125"), std::string::npos) << out_.str();
}

// Stored ids come from the game's players: what the tool prints of them cannot forge lines
// or reach the terminal as control sequences.
TEST_F(BackendAdmin, ShowEscapesControlAndNonAsciiCharactersOfStoredIds) {
  // Control and non-ASCII bytes are shown as \x and two lower-case hex digits. A backslash is
  // doubled, so an id that really contains the text \x0a cannot be mistaken for an escaped
  // newline. One input literal is split in two because a hex escape would otherwise swallow the
  // digits 31 after \x9b.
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
    // With a single currency the output has four lines; a newline let through from the id would
    // make five.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4) << out;
    EXPECT_EQ(out.find_first_of("\x1b\r\x07\x7f"), std::string::npos) << out;
    EXPECT_NE(out.find("\nbalance DI: 0\n"), std::string::npos) << out;
  }
}

TEST_F(BackendAdmin, BadAmountsAreRefusedWithoutTouchingThePurse) {
  // 2147483648 is one past INT_MAX and is refused as an argument, while 2147483647 is accepted
  // below.
  for (const char* amount : {"0", "-5", "+5", "1.5", "12x", " 7", "", "2147483648", "1;DROP TABLE purses"}) {
    EXPECT_EQ(Run({"credit", "device-1", amount}), 2) << amount;
    EXPECT_NE(err_.str().find("whole number"), std::string::npos) << err_.str();
  }
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 0}}));
  EXPECT_EQ(Run({"credit", "device-1", "2147483647"}), 0) << err_.str();
  // The amount is valid but the purse already holds INT_MAX, so the exit code is 1 and not 2.
  EXPECT_EQ(Run({"credit", "device-1", "1"}), 1);
  EXPECT_NE(err_.str().find("BalanceOverflow"), std::string::npos) << err_.str();
}

TEST_F(BackendAdmin, UnknownAccountsMissingDatabasesAndBadUsageAreReported) {
  EXPECT_EQ(Run({"show", "' OR '1'='1"}), 1);
  EXPECT_NE(err_.str().find("AccountNotFound"), std::string::npos) << err_.str();

  const auto missing = folder_.path() / "missing.sqlite3";
  EXPECT_EQ(RunAdminCommand({"--db", missing.string(), "show", "device-1"}, out_, err_), 1);
  // A mistyped path must not leave a new, empty database behind.
  EXPECT_FALSE(std::filesystem::exists(missing));

  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {}, {"show"}, {"credit", "device-1"}, {"refund", "device-1", "5"}, {"show", "a", "b"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find("usage:"), std::string::npos);
  }
  // Called directly because Run supplies a path after --db, and here that path has to be absent.
  EXPECT_EQ(RunAdminCommand({"--db"}, out_, err_), 2);
}
