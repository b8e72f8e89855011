/*
 * Boots the game with and without a save and checks which volumes the sound manager ends up with,
 * then follows the first launch to the home scene. A saved state has to be written before Boot(),
 * which is what applies it.
 */
#include <gtest/gtest.h>

#include "core/services/player_data_service.h"
#include "engine/ui/driver.h"
#include "frame/sound/sound_manager.h"
#include "support/boot_fixture.h"

using StartBoot = BootFixture;

TEST_F(StartBoot, FirstLaunchAppliesDefaultVolumesPlaysMainAndLeadsHome) {
  Boot();
  auto sound = SoundManager::Instance();
  ASSERT_TRUE(sound.Alive());
  EXPECT_FLOAT_EQ(sound->Volume().bgm, 1.0f);
  EXPECT_FLOAT_EQ(sound->Volume().se, 0.5f);
  EXPECT_EQ(sound->BgmSource()->clip->name, "main");
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_FALSE(SVC::PlayerData()->Main->IsInited);

  EXPECT_TRUE(ui::driver::Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  EXPECT_TRUE(ui::driver::IsShown("Canvas/ExamButton"));
  EXPECT_TRUE(SoundManager::Instance() == sound) << "the sound manager is kept across scenes";
}

TEST_F(StartBoot, SavedVolumesAreAppliedAndClampedToTheirRange) {
  PlayerDataService saved;
  saved.Main->BGMVolume = 0.25f;
  // 3.0 lies above the range and must arrive as 1.0, while 0.25 must pass unchanged.
  saved.Main->SEVolume = 3.0f;
  saved.SavePlayerData();
  Boot();
  engine::Engine::Step();
  auto sound = SoundManager::Instance();
  EXPECT_FLOAT_EQ(sound->BgmSource()->volume, 0.25f);
  EXPECT_FLOAT_EQ(sound->SeSource(0)->volume, 1.0f);
  EXPECT_TRUE(SVC::PlayerData()->Main->IsInited);
}
