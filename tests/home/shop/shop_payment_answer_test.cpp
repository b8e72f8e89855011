#include <gtest/gtest.h>

#include "base/log/log.h"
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
