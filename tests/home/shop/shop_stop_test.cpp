#include <gtest/gtest.h>

#include <string>

#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "platform/backend/backend.h"
#include "platform/save/save_file.h"
#include "player/pending_payment.h"
#include "support/shop_fixture.h"

using engine::Engine;

// The game stops at some frame of a purchase, without any of its exit paths, and starts again
// on the same save and server: the purses and the goods show either the purchase or none of it.
class ShopStop : public ShopFixture {
 protected:
  // The booted game again, on what the stopped one left, with its login settled.
  void StartAgain() {
    RestartGame();
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    Settle();
  }
  static bool PendingSaved() { return platform::save::LoadStringList(pending_payment::kKey).size() > 0; }
};

TEST_F(ShopStop, AStopAtAnyFrameOfAPurchaseLeavesItWholeOrUndone) {
  // 3 server diamonds and 10 free: 5 lives for 10 take both shares.
  constexpr int kPaid = 3, kFree = 10;
  for (const bool lost : {false, true}) {
    for (int frame = 0; frame <= 6; ++frame) {
      SCOPED_TRACE(std::string(lost ? "the request was lost, " : "the request reached the server, ") +
                   "stopped after frame " + std::to_string(frame));
      ASSERT_NO_FATAL_FAILURE(EnterShop({.free = kFree, .paid = kPaid}));
      platform::backend::Client().SetLatencyFrames(2);
      platform::backend::Client().SetSilent(lost);
      ASSERT_TRUE(Buy("LifeItem", 2));
      Engine::StepFrames(frame);

      ASSERT_NO_FATAL_FAILURE(StartAgain());
      const bool bought = ServerDiamonds(identity_) == 0;
      EXPECT_EQ(bought, !lost);
      EXPECT_EQ(ServerDiamonds(identity_), bought ? 0 : kPaid);
      EXPECT_EQ(Purse()->DiamondCount, ServerDiamonds(identity_));
      EXPECT_EQ(Record().Diamond, bought ? kFree - 7 : kFree);
      EXPECT_EQ(Record().Stamina, bought ? 6 : 1);
      EXPECT_EQ(SavedRecord().Stamina, Record().Stamina);
      EXPECT_EQ(SavedRecord().Diamond, Record().Diamond);
      EXPECT_FALSE(PendingSaved());
      StartOver();
    }
  }
}

TEST_F(ShopStop, ALostPlanPaymentPutsTheRecordBackAsItWas) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 0, .paid = 200, .exp = 2}));
  const auto playedBefore = SVC::PlayerData()->UnlockItemList.size();
  platform::backend::Client().SetSilent(true);
  ASSERT_TRUE(Buy("SpecialPlanItem", 1));
  ASSERT_TRUE(StepUntilShown("PopupMessage/Panel/Ok"));
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  Engine::StepFrames(3);
  ASSERT_TRUE(Record().IsAllUnlock) << "granted with the payment";
  EXPECT_TRUE(PendingSaved());

  ASSERT_NO_FATAL_FAILURE(StartAgain());
  EXPECT_EQ(ServerDiamonds(identity_), 200);
  EXPECT_FALSE(Record().IsAllUnlock);
  EXPECT_FALSE(Record().IsAdBlock);
  EXPECT_EQ(Record().Exp, 2);
  EXPECT_EQ(SVC::PlayerData()->UnlockItemList.size(), playedBefore);
  EXPECT_FALSE(PendingSaved());

  // The request that never arrived can no longer charge: the same purchase is simply bought.
  ASSERT_TRUE(ui::driver::Press("Canvas/ShopButton"));
  ASSERT_TRUE(StepUntilScene("Shop"));
  ASSERT_TRUE(Buy("SpecialPlanItem", 1));
  ASSERT_TRUE(StepUntilShown("PopupMessage/Panel/Ok"));
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  Settle();
  EXPECT_TRUE(Record().IsAllUnlock);
  EXPECT_EQ(ServerDiamonds(identity_), 20);
  EXPECT_FALSE(PendingSaved());
}
