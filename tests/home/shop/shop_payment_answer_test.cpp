#include <gtest/gtest.h>

#include "base/log/log.h"
#include "player/pending_payment.h"
#include "support/shop_fixture.h"

using ShopPaymentAnswer = ShopFixture;

// The title's login reads the purse with no callbacks of its own while a purchase waits for
// the server: the purchase's refusal must still reach the shop.
TEST_F(ShopPaymentAnswer, ARefusalStillReachesThePurchaseWhenAReadIsSentMeanwhile) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.paid = 15}));
  platform::backend::Client().SetFailure("ServiceUnavailable");
  ASSERT_TRUE(Buy("LifeItem", 1));
  EXPECT_EQ(Purse()->DiamondCount, 13);
  Purse()->GetUserInventory();
  Settle();

  EXPECT_EQ(Record().Stamina, 1);
  EXPECT_EQ(Purse()->DiamondCount, 15);
  EXPECT_EQ(HeaderText("Diamond/Count"), "15");
  ASSERT_TRUE(StepUntilShown("PopupMessage/Panel/Message"));
  EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/Message"), ShopManager::kRefusedMessage);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  engine::Engine::Step();

  platform::backend::Client().SetFailure("");
  base::log::Clear();
  ASSERT_TRUE(BuyAgain(1));
  Settle();
  EXPECT_FALSE(base::log::Contains("前の支払いの確認を待っています"));
  EXPECT_EQ(Record().Stamina, 2);
  EXPECT_EQ(ServerDiamonds(identity_), 13);
  EXPECT_EQ(Purse()->DiamondCount, 13);
}

// Whether an unreachable server took the payment is unknown: the purchase stands, and the same
// request goes again after growing delays until the server answers.
TEST_F(ShopPaymentAnswer, APaymentTheServerCouldNotBeAskedIsSentAgainUntilItAnswers) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.paid = 15}));
  base::log::Clear();
  platform::backend::Client().SetFailure(platform::backend::errors::kServerUnreachable);
  ASSERT_TRUE(Buy("LifeItem", 1));
  Settle();
  for (const int delay : {2, 4}) {
    SCOPED_TRACE(delay);
    EXPECT_TRUE(
        base::log::Contains("仮想通貨の減額を" + std::to_string(delay) + "秒後にやり直します", base::log::Level::Info));
    EXPECT_EQ(Record().Stamina, 2) << "the goods stay while the answer is unknown";
    EXPECT_TRUE(pending_payment::Load());
    base::log::Clear();
    engine::Engine::StepSeconds(delay - 0.1);
    Settle();
    EXPECT_FALSE(base::log::Contains("仮想通貨の追加に失敗")) << "not sent again before its delay";
    EXPECT_EQ(ServerDiamonds(identity_), 15);
    if (delay == 4) platform::backend::Client().SetFailure("");
    engine::Engine::StepSeconds(0.2);
    Settle();
  }
  EXPECT_FALSE(pending_payment::Load());
  EXPECT_EQ(Record().Stamina, 2);
  EXPECT_EQ(ServerDiamonds(identity_), 13);
  EXPECT_EQ(Purse()->DiamondCount, 13);
  EXPECT_FALSE(StepUntilShown("PopupMessage/Panel/Message")) << "no refusal";
}
