/*
 * Plays up to the first battle's how-to popup and checks that its text quotes the answer button's
 * label as the scene shows it, so changing one without the other fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/driver.h"
#include "support/battle_match_fixture.h"

namespace {

using BattleHowTo = BattleMatchFixture;

TEST_F(BattleHowTo, TheFirstBattlesHowToNamesTheAnswerButtonAsItReads) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_NO_FATAL_FAILURE(EnterFromHomeBy("BattleButton", "Battle"));
  ASSERT_TRUE(StepUntilShown("PopupTutorialBattle", 30));
  const std::string label = ui::driver::TextOf("Canvas/Question/AnswerButton/Label");
  // An empty label would make the search below meaningless.
  ASSERT_FALSE(label.empty());
  const std::string howTo = ui::driver::TextOf("PopupTutorialBattle/Panel/Scroll/Content/Body");
  EXPECT_NE(howTo.find("「" + label + "」ボタン"), std::string::npos) << label << "\n" << howTo;
}

}  // namespace
