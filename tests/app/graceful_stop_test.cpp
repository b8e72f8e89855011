#include "app/graceful_stop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/backend/backend.h"
#include "platform/save/save_file.h"
#include "player/pending_payment.h"
#include "support/shop_fixture.h"

// A stop asked for while the shop's payment is on its way to the server.
class GracefulStop : public ShopFixture {
 protected:
  // What the save file holds once the process is gone.
  static std::vector<std::string> PendingOnDisk() {
    platform::save::ReloadFromDisk();
    return platform::save::LoadStringList(pending_payment::kKey);
  }
};

TEST_F(GracefulStop, WaitsForAnAnswerOnItsWaySoThePurchaseEndsSettled) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.paid = 3}));
  platform::backend::Client().SetLatencySeconds(0.5);
  ASSERT_TRUE(Buy("LifeItem", 1));
  EXPECT_TRUE(FinishBeforeExit());
  EXPECT_EQ(ServerDiamonds(identity_), 1);
  EXPECT_TRUE(PendingOnDisk().empty());
  EXPECT_EQ(SavedRecord().Stamina, 2);
}

TEST_F(GracefulStop, GivesUpOnALateAnswerInBoundedTimeLeavingThePaymentToSettle) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.paid = 3}));
  platform::backend::Client().SetLatencySeconds(30);
  ASSERT_TRUE(Buy("LifeItem", 1));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(FinishBeforeExit(0.3));
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  // The goods and the record of the payment are on disk for the next login to settle.
  EXPECT_FALSE(PendingOnDisk().empty());
  EXPECT_EQ(SavedRecord().Stamina, 2);
}
