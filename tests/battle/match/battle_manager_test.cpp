/*
 * Tests the battle controller without its views: the choice of the bot opponent, the one-time
 * tutorial and the question clock. MakeManager creates the controller and runs one frame, and the
 * test then reads its state, the popups on screen or the log. The clock test also needs a match
 * driver, because the clock stands still until the driver says the game is on.
 */
#include "battle/match/battle_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "base/log/log.h"
#include "platform/save/save_file.h"
#include "support/battle_manager_test_peer.h"
#include "support/battle_net_fixture.h"

using engine::Engine;

namespace {

// A Battle scene's controller on its own, with the match driver on demand.
class BattleManagerTest : public BattleNetFixture {
 protected:
  engine::Ref<BattleManager> MakeManager() {
    auto manager = engine::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    Engine::Step();
    return manager;
  }
  static int LinesWith(const std::string& fragment) {
    int count = 0;
    for (const auto& entry : base::log::Entries()) count += entry.text.find(fragment) != std::string::npos;
    return count;
  }
};

TEST_F(BattleManagerTest, TheOpponentIsABotOfThePlayersGrade) {
  struct Case {
    int exp;
    int rank;
  };
  for (const Case c : {Case{0, 100}, Case{8, 93}, Case{100, 1}}) {
    SCOPED_TRACE(c.exp);
    SVC::PlayerData()->Main->Exp = c.exp;
    // Cleared before the manager exists, so the count below covers the lines of this case's
    // manager alone.
    base::log::Clear();
    auto manager = MakeManager();
    ASSERT_NE(manager->TargetBot(), nullptr);
    EXPECT_EQ(manager->TargetBot()->Rank, c.rank);
    // Counts the bots of the wanted grade in the master data; the logged number must agree, which
    // shows the pick was made from exactly that group.
    int candidates = 0;
    for (const auto& bot : Master().BotList) candidates += bot.Rank == c.rank;
    EXPECT_EQ(LinesWith("Botlist:" + std::to_string(candidates)), 1);
    engine::Destroy(manager->Owner());
    Engine::Step();
  }
}

TEST_F(BattleManagerTest, TheTutorialOpensInTheFirstBattleOfASaveFileOnly) {
  MakeManager();
  Engine::StepFrames(3);
  EXPECT_TRUE(ui::driver::IsShown("PopupTutorialBattle"));
  EXPECT_TRUE(platform::save::LoadBool("BattleTutorial"));
  engine::SceneManager::Register("Battle", [] {});
  // Loading the scene anew removes the first popup, so a popup found later must have been opened
  // by the second manager.
  engine::SceneManager::LoadSceneAsync("Battle");
  Engine::StepFrames(3);
  MakeManager();
  Engine::StepFrames(3);
  EXPECT_FALSE(ui::driver::IsShown("PopupTutorialBattle"));

  // Deleting all data shows it again.
  platform::save::DeleteFile();
  MakeManager();
  Engine::StepFrames(3);
  EXPECT_TRUE(ui::driver::IsShown("PopupTutorialBattle"));
}

TEST_F(BattleManagerTest, TheClockRunsOnlyInPlayWhileOnAndCountsTwentySecondsToTheTimeUp) {
  auto manager = MakeManager();
  auto driver = MakeDriver();
  BattleManagerTestPeer::IsWaitTime(*manager) = false;
  BattleManagerTestPeer::IsTimer(*manager) = true;
  Engine::StepFrames(30);
  EXPECT_EQ(manager->ExamTimer(), 0) << "runs before this client saw the match start";

  driver->IsGame = true;
  BattleManagerTestPeer::IsWaitTime(*manager) = true;
  // While the wait flag is set, switching the timer off has no effect; the same call works once
  // the flag is cleared.
  manager->SetTimerActive(false);
  EXPECT_TRUE(manager->IsTimer()) << "paused between questions";
  BattleManagerTestPeer::IsWaitTime(*manager) = false;
  manager->SetTimerActive(false);
  Engine::StepFrames(30);
  EXPECT_EQ(manager->ExamTimer(), 0) << "runs while paused";

  manager->SetTimerActive(true);
  base::log::Clear();
  Engine::StepFrames(30);
  EXPECT_NEAR(manager->ExamTimer(), 0.5, 1e-4);
  // At 60 frames a second 30 + 1169 = 1199 frames, just short of 20 s; the single step after it is
  // frame 1200.
  Engine::StepFrames(1169);
  EXPECT_FALSE(manager->IsTimerEnd()) << "one frame before 20 s";
  Engine::Step();
  EXPECT_TRUE(manager->IsTimerEnd());
  EXPECT_FALSE(manager->IsTimer());
  EXPECT_EQ(LinesWith("時間ぎれ"), 1);
  Engine::StepFrames(60);
  EXPECT_EQ(LinesWith("時間ぎれ"), 1) << "the time-up is told once";
}

}  // namespace
