#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/home_fixture.h"
#include "support/playing_sounds.h"

namespace {

using Sounds = std::vector<std::string>;
using ButtonClicks = HomeFixture;

// From the title through the home screen and three popups, as a player taps: every button
// clicks once, "buttontap" for a way forward and "buttonclose" for a way back.
TEST_F(ButtonClicks, EachTapClicksOnceAndClosingClicksTheCloseSound) {
  HaveTodaysLoginBonus();
  {
    PlayerDataService saved;
    saved.LoadPlayerData();
    saved.Main->Exp = 1;  // a grade, so that the certificate opens
    saved.SavePlayerData();
  }
  Boot();
  EXPECT_EQ(EffectsOfPress("Canvas/StartButton"), Sounds{"buttontap"});
  ASSERT_TRUE(StepUntilScene("Home"));

  const struct {
    const char* press;
    const char* shown;  // what opens, "" for nothing
    Sounds sounds;
  } steps[] = {
      {"Canvas/OptionButton", "PopupOption", {"buttontap"}},
      {"PopupOption/Panel/Close", "", {"buttonclose"}},
      {"PlayerCore/Header/RankButton", "PopupRank", {"buttontap"}},
      {"PopupRank/Panel/Close", "", {"buttonclose"}},
      {"Canvas/PaperChangeButton", "PopupPaperChange", {"buttontap"}},
      {"PopupPaperChange/Panel/Close", "", {"buttonclose"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.press);
    EXPECT_EQ(EffectsOfPress(step.press), step.sounds);
    if (*step.shown) {
      EXPECT_TRUE(StepUntilShown(step.shown));
    } else {
      engine::Engine::StepFrames(2);
    }
  }
}

}  // namespace
