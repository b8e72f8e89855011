#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/admin_command.h"
#include "backend_fixture.h"

using platform::backend::Backend;
using platform::backend::Balances;
using platform::backend::RunAdminCommand;

class BackendAdmin : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    Backend backend(DatabaseFile());
    playerId_ = LogIn(backend, "device-1");
  }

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
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 125}}));

  EXPECT_EQ(Run({"show", "device-1"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("player id:  " + playerId_), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("balance DI: 125"), std::string::npos) << out_.str();
}

TEST_F(BackendAdmin, BadAmountsAreRefusedWithoutTouchingThePurse) {
  for (const char* amount : {"0", "-5", "+5", "1.5", "12x", " 7", "", "2147483648", "1;DROP TABLE purses"}) {
    EXPECT_EQ(Run({"credit", "device-1", amount}), 2) << amount;
    EXPECT_NE(err_.str().find("whole number"), std::string::npos) << err_.str();
  }
  EXPECT_EQ(BalancesOnDisk(playerId_), (Balances{{"DI", 0}}));
  EXPECT_EQ(Run({"credit", "device-1", "2147483647"}), 0) << err_.str();
  EXPECT_EQ(Run({"credit", "device-1", "1"}), 1);
  EXPECT_NE(err_.str().find("BalanceOverflow"), std::string::npos) << err_.str();
}

TEST_F(BackendAdmin, UnknownAccountsMissingDatabasesAndBadUsageAreReported) {
  EXPECT_EQ(Run({"show", "' OR '1'='1"}), 1);
  EXPECT_NE(err_.str().find("AccountNotFound"), std::string::npos) << err_.str();

  const auto missing = folder_.path() / "missing.sqlite3";
  EXPECT_EQ(RunAdminCommand({"--db", missing.string(), "show", "device-1"}, out_, err_), 1);
  EXPECT_FALSE(std::filesystem::exists(missing));

  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {}, {"show"}, {"credit", "device-1"}, {"refund", "device-1", "5"}, {"show", "a", "b"}}) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find("usage:"), std::string::npos);
  }
  EXPECT_EQ(RunAdminCommand({"--db"}, out_, err_), 2);
}
