#include <gtest/gtest.h>

#include "base/log/log.h"
#include "support/player_core_fixture.h"

using engine::Engine;

namespace {

// A header past its first frame, without the scenes around it.
class PlayerCoreDiamond : public PlayerCoreFixture {
 protected:
  void SetUp() override {
    PlayerCoreFixture::SetUp();
    header_ = CreatePlayerHeader();
    Engine::Step();
  }
  engine::Ref<PlayerCore> header_;
};

TEST_F(PlayerCoreDiamond, SpendsTheServerPurseFirstAndNeverMoreThanBothPursesHold) {
  struct Case {
    int paid, free, count;
    int paidAfter, freeAfter;
    int askedOfServer;
    bool savedLocally;
  };
  const Case cases[] = {
      {3, 10, 5, 0, 8, 3, true},                               // the paid purse runs out, the rest is free
      {7, 10, 5, 2, 10, 5, false},                             // the paid purse covers it alone
      {5, 5, 5, 0, 5, 5, false},   {0, 10, 4, 0, 6, 0, true},  // no paid diamonds: no request
      {2, 3, 5, 0, 0, 2, true},                                // exactly both purses
      {2, 3, 6, 2, 3, 0, false},                               // more than both purses: refused, nothing spent
      {4, -3, 4, 0, -3, 4, false},                             // a damaged free purse below zero is left alone
      {4, -3, 5, 4, -3, 0, false}, {3, 5, 0, 3, 5, 0, false},  // nothing to pay
      {3, 5, -2, 3, 5, 0, false},
  };
  int device = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("paid " + std::to_string(c.paid) + ", free " + std::to_string(c.free) + ", pay " +
                 std::to_string(c.count));
    const std::string customId = "purse-device-" + std::to_string(device++);
    auto purse = CreatePurse(customId, c.paid);
    ASSERT_EQ(purse->DiamondCount, c.paid);
    Record().Diamond = c.free;
    Record().Coin = 0;
    SVC::PlayerData()->SavePlayerData();
    Record().Coin = 99;  // unsaved: shows whether the payment saved the record
    base::log::Clear();

    header_->PayDiamond(c.count);
    EXPECT_EQ(purse->DiamondCount, c.paidAfter) << "the cache is lowered at once";
    EXPECT_EQ(Record().Diamond, c.freeAfter);
    EXPECT_EQ(SavedRecord().Coin == 99, c.savedLocally);
    if (c.savedLocally) {
      EXPECT_TRUE(base::log::Contains("無償ダイヤ" + std::to_string(c.free - c.freeAfter) + "個を消費しました",
                                      base::log::Level::Info));
    }
    EXPECT_EQ(base::log::Contains("ダイヤの支払いを中止しました", base::log::Level::Warning),
              c.paidAfter == c.paid && c.freeAfter == c.free);
    EXPECT_EQ(HeaderText("Diamond/Count"), std::to_string(c.paidAfter + c.freeAfter));

    Settle();
    EXPECT_EQ(ServerDiamonds(customId), c.paid - c.askedOfServer);
    EXPECT_EQ(purse->DiamondCount, c.paid - c.askedOfServer) << "the server's answer agrees with the cache";
    engine::Destroy(purse->Owner());
    Engine::Step();
  }
}

TEST_F(PlayerCoreDiamond, CanPayCountsBothPursesAndAMissingPurseAsZero) {
  Record().Diamond = 3;
  EXPECT_TRUE(header_->CanPayDiamond(3));
  EXPECT_FALSE(header_->CanPayDiamond(4));
  EXPECT_EQ(header_->PaidDiamond(), 0) << "no purse object in this scene";
  header_->PayDiamond(2);
  EXPECT_EQ(Record().Diamond, 1);
  EXPECT_EQ(SavedRecord().Diamond, 1);

  auto purse = engine::GameObject::Create("PlayFabCore")->AddComponent<PlayFabCore>();
  purse->DiamondCount = 4;
  EXPECT_TRUE(header_->CanPayDiamond(5));
  EXPECT_FALSE(header_->CanPayDiamond(6));
  EXPECT_EQ(header_->TotalDiamond(), 5);
}

}  // namespace
