/*
 * Checks that services are reached through one shared GameManager. The first access creates them
 * together, later ones return the same pointers, and SVC looks the pointer up at each call rather
 * than keeping its own.
 */
#include <gtest/gtest.h>

#include "core/root/game_manager.h"
#include "core/services/gacha_service.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "support/core_fixture.h"

using ServiceRoot = CoreFixture;

TEST_F(ServiceRoot, FirstAccessCreatesEveryServiceOnceAndLaterAccessesShareThem) {
  auto playerData = SVC::PlayerData();
  ASSERT_TRUE(GM::I().Debug && GM::I().MasterData && GM::I().Scene && GM::I().Gacha);
  EXPECT_EQ(&GM::I(), &GameManager::Instance());
  EXPECT_EQ(SVC::PlayerData(), playerData);
  EXPECT_EQ(SVC::MasterData(), GM::I().MasterData);
  EXPECT_EQ(SVC::Gacha()->CurrentGachaId, 1);
  EXPECT_TRUE(SVC::Scene()->OnLoadSceneList.empty());
  EXPECT_FALSE(SVC::MasterData()->IsInitedMasterData());
  EXPECT_FALSE(playerData->Main->IsInited);
}

TEST_F(ServiceRoot, ReplacedPlayerDataIsSeenByLaterAccessesOnly) {
  auto old = SVC::PlayerData();
  old->Main->Coin = 7;
  GameManager::Instance().PlayerData = std::make_shared<PlayerDataService>();
  EXPECT_NE(SVC::PlayerData(), old);
  EXPECT_EQ(SVC::PlayerData()->Main->Coin, 0);
  // The swap only drops the manager's share; `old` still owns the earlier service and its 7 coins.
  EXPECT_EQ(old->Main->Coin, 7);
}
