/*
 * Sets up gacha tables of its own and checks the messages for rates and draws. Enter swaps the
 * table in after the scene has loaded, and the buttons or a direct DrawGacha call then work on it.
 * MessageAfter returns the popup's text and closes it, so presses can follow one another. Random
 * draws are checked by what may appear and by shares with wide margins, not by a fixed sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "core/master/game_master.h"
#include "core/services/master_data_service.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "home/gacha/gacha_controller.h"
#include "home/gacha/gacha_texts.h"
#include "support/boot_fixture.h"

using engine::Engine;

namespace {

constexpr const char* kMessage = "PopupMessage/Panel/Message";

GachaDetailEntity Row(int gacha, const std::string& type, const std::string& name, int lot) {
  GachaDetailEntity row;
  row.Id = gacha;
  row.Type = type;
  row.Name = name;
  row.Lot = lot;
  return row;
}

// The "Gacha" scene entered from "Home", over master data tables the test sets.
class GachaViewer : public BootFixture {
 protected:
  void Enter(std::vector<GachaDetailEntity> rows, int gachaId = 1) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_TRUE(ui::driver::Press("Canvas/GachaButton"));
    ASSERT_TRUE(StepUntilScene("Gacha"));
    // Works on a copy of the master data and then puts it in place of the shared one, so the
    // original object keeps its rows.
    auto master = std::make_shared<GameMaster>(*SVC::MasterData()->MasterData);
    master->GachaDetailList = std::move(rows);
    SVC::MasterData()->MasterData = master;
    ui::driver::Find("GachaController")->GetComponent<GachaController>()->gachaID = gachaId;
  }

  // Presses `button`, reads the message it opens and closes it with OK.
  std::string MessageAfter(const std::string& button) {
    // The marker text matches no expected message, so a button that could not be pressed fails the
    // caller's comparison.
    if (!ui::driver::Press("Canvas/" + button)) return "(not pressed)";
    // Waits at most ten frames for the popup; if it does not come, the checks that follow report
    // it.
    for (int i = 0; i < 10 && !ui::driver::IsShown(kMessage); ++i) Engine::Step();
    const std::string text = ui::driver::TextOf(kMessage);
    EXPECT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    Engine::StepSeconds(1);
    EXPECT_FALSE(ui::driver::IsShown(kMessage));
    return text;
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline gives no extra entry for a final newline, but keeps blank lines in between:
    // "a\n\nb\n" becomes three lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

}  // namespace

TEST_F(GachaViewer, RatesShowEachRowsShareOfTheWeights) {
  struct Case {
    const char* what;
    std::vector<GachaDetailEntity> rows;
    int gachaId;
    std::string shown;
  };
  // Each share is the row's weight over the sum for its gacha. Weights 1, 1, 2 and 0 sum to 4 and
  // give 25, 25, 50 and 0 percent; the 5 belongs to gacha 2 and stays out. A sum of 0 must give
  // 0.00 for each row, and an id without a title still lists its rows under an empty heading.
  const Case cases[] = {
      {"weights 1, 1, 2 and 0, other gachas' rows left out",
       {Row(1, "Coin", "紙", 1), Row(2, "Coin", "別", 5), Row(1, "Coin", "紙×3", 1), Row(1, "Stamina", "命", 2),
        Row(1, "Diamond", "宝石", 0)},
       1,
       "宝石ガチャ\n\n紙\u300025.00%\n紙×3\u300025.00%\n命\u300050.00%\n宝石\u30000.00%\n"},
      {"weights that sum to 0",
       {Row(1, "Coin", "紙", 0), Row(1, "Coin", "命", 0)},
       1,
       "宝石ガチャ\n\n紙\u30000.00%\n命\u30000.00%\n"},
      {"a gacha without rows", {Row(2, "Coin", "別", 5)}, 1, "宝石ガチャ\n\n"},
      {"a gacha id the table lacks", {Row(9, "Coin", "紙", 3)}, 9, "\n\n紙\u3000100.00%\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Enter(c.rows, c.gachaId));
    base::log::Clear();
    EXPECT_EQ(MessageAfter("RatesButton"), c.shown);
    EXPECT_TRUE(base::log::Contains(GachaController::kRatesClosedLog, base::log::Level::Info));
    // Enter boots the game anew, so each case has to end with a restart.
    RestartGame();
  }
}

TEST_F(GachaViewer, DrawsListEachResultAndNeverARowWithoutWeight) {
  ASSERT_NO_FATAL_FAILURE(Enter({Row(1, "Coin", "はずれ", 0), Row(1, "Stamina", "命", 1),
                                 Row(1, "Diamond", "宝石", GachaDetailEntity::MaxLot), Row(2, "Coin", "別", 50)}));
  const auto lines = Lines(MessageAfter("DrawTenButton"));
  // One heading and ten results make eleven lines.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "ガチャ10回の抽選結果");
  int jewels = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i] == "Type:Diamond Name:宝石" || lines[i] == "Type:Stamina Name:命") << lines[i];
    // The comparison adds 1 for a jewel and 0 otherwise.
    jewels += lines[i] == "Type:Diamond Name:宝石";
  }
  // Leaves room for a single draw of the row with weight 1, which is possible though very unlikely
  // beside MaxLot.
  EXPECT_GE(jewels, 9) << "a million to one";
  EXPECT_TRUE(base::log::Contains(GachaController::kDrawClosedLog, base::log::Level::Info));

  const auto once = Lines(MessageAfter("DrawOnceButton"));
  ASSERT_EQ(once.size(), 2u);
  EXPECT_EQ(once[0], "ガチャ1回の抽選結果");
}

TEST_F(GachaViewer, DrawsFromAnEmptyTableOrZeroTimesShowOnlyTheHeading) {
  // The only row has weight 0, so nothing can be drawn and the heading stands alone.
  ASSERT_NO_FATAL_FAILURE(Enter({Row(1, "Coin", "紙", 0)}));
  EXPECT_EQ(MessageAfter("DrawTenButton"), "ガチャ10回の抽選結果\n");
  auto controller = ui::driver::Find("GachaController")->GetComponent<GachaController>();
  // Calls the controller directly, because the buttons offer no draw of zero times.
  controller->DrawGacha(0);
  for (int i = 0; i < 10 && !ui::driver::IsShown(kMessage); ++i) Engine::Step();
  EXPECT_EQ(ui::driver::TextOf(kMessage), "ガチャ0回の抽選結果\n");
}

TEST_F(GachaViewer, DrawsFollowTheWeights) {
  ASSERT_NO_FATAL_FAILURE(Enter({Row(1, "Coin", "紙", 1), Row(1, "Stamina", "命", 3)}));
  auto controller = ui::driver::Find("GachaController")->GetComponent<GachaController>();
  int lives = 0;
  constexpr int kDraws = 4000;
  controller->DrawGacha(kDraws);
  for (int i = 0; i < 10 && !ui::driver::IsShown(kMessage); ++i) Engine::Step();
  for (const auto& line : Lines(ui::driver::TextOf(kMessage))) lives += line == "Type:Stamina Name:命";
  // Weight 3 of 4 gives 3000 expected lives in 4000 draws. The standard deviation is about 27, so
  // a margin of 120 is more than four times that and rarely fails by chance.
  EXPECT_NEAR(lives, kDraws * 3 / 4, 120);
}

TEST(GachaRateText, RoundsHalvesAwayFromZeroAtTwoDecimals) {
  // 0.125 and 12.375 are exact in binary and so are true halves. Rounding halves to even would
  // turn 0.125 into 0.12, which makes it the case that tells the two rules apart.
  const std::pair<float, const char*> cases[] = {
      {25.0f, "25.00"},      {100.0f, "100.00"},   {0.125f, "0.13"}, {12.375f, "12.38"},
      {33.333332f, "33.33"}, {66.66667f, "66.67"}, {0.004f, "0.00"},
  };
  for (const auto& [percent, text] : cases) EXPECT_EQ(gacha_texts::FormatRate(percent), text) << percent;
}
