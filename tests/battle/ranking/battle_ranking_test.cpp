/*
 * Tests the battle ranking from the popup down to the rows in the shared back-end file.
 * StartInstance gives each simulated player a data folder and identity but the same database, so
 * two players can meet in one list. Open sends the player's record and waits through Settle until
 * the answers are in; the tests then read the popup's texts or, with StoredRows, the file itself.
 * StoreOthers writes foreign rows directly into the store, past the game's own checks. The last
 * two tests cover the scroll position and the number format as plain functions.
 */
#include "battle/ranking/battle_ranking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/ranking/popup_battle_ranking.h"
#include "battle/ranking/ranking_identity.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "engine/ui/driver.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "platform/save/save_file.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "support/game_fixture.h"

using platform::mobile_backend::MobileStore;
using platform::mobile_backend::Query;
using platform::mobile_backend::Row;
using platform::mobile_backend::Value;
using ui::driver::Press;
using ui::driver::TextOf;

namespace {

constexpr const char* kIdentityA = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
constexpr const char* kIdentityB = "11111111-2222-4333-8444-555555555555";
constexpr const char* kPanel = "PopupBattleRanking/Panel/";

}  // namespace

// Game instances, each with a data folder of its own, on one mobile back-end file.
class BattleRankingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartInstance("a", kIdentityA);
  }

  void StartInstance(const std::string& name, const std::string& identity) {
    Restart();
    // The folder is chosen before the identity is saved, so the identity lands in this instance's
    // own save file; the database path points outside that folder, to the file shared by the
    // instances.
    base::paths::SetDataFolder(scratch_.path() / name);
    platform::backend::SetDatabasePath(BackendFile());
    platform::save::SaveString("ORIGINAL_UUID", identity);
    RegisterBattleRankingTemplate();
  }
  std::filesystem::path BackendFile() const { return scratch_.path() / "shared-backend.sqlite3"; }

  static void SetRecord(const std::string& name, int win, int lose, int streak) {
    SVC::PlayerData()->Main->UserName = name;
    platform::save::SaveInt("BATTLLE001win", win);
    platform::save::SaveInt("BATTLLE001lose", lose);
    platform::save::SaveInt("BATTLLE001continuewin", streak);
  }

  // Opens the popup and lets every answer arrive.
  static engine::Ref<PopupBattleRanking> Open() {
    engine::Ref<PopupBattleRanking> opened;
    PelbinExtensions::Open<PopupBattleRanking>(Popups::PopupBattleRanking,
                                               [&](engine::Ref<PopupBattleRanking> p) { opened = p; });
    Settle();
    return opened;
  }
  static void Settle() {
    for (int i = 0; i < 200; ++i) {
      engine::Engine::Step();
      // An answer may trigger another request one frame later, so an empty queue is checked again
      // after an extra step before the loop ends. 200 rounds bound the wait if answers keep
      // coming.
      if (platform::mobile_backend::Client().PendingAnswers() == 0) engine::Engine::Step();
      if (platform::mobile_backend::Client().PendingAnswers() == 0) break;
    }
    EXPECT_TRUE(platform::mobile_backend::Client().Flush());
    engine::Engine::StepFrames(2);
  }

  std::vector<Row> StoredRows() const {
    MobileStore store;
    // Open gives back an error, so false means that the store was opened.
    EXPECT_FALSE(store.Open(BackendFile(), true));
    return store.Find(Query("BATTLERANKING"), {}, true).value;
  }
  // Rows of other players, written straight into the store: (wins, streak) each.
  void StoreOthers(int count, int win, int streak, const std::string& uuid = "") const {
    // With no uuid each row gets a key of its own; with one, all rows share that key. The writer
    // differs per row in both cases, so none of them belongs to the player under test.
    MobileStore store;
    ASSERT_FALSE(store.Open(BackendFile(), true));
    for (int i = 0; i < count; ++i) {
      Row row("BATTLERANKING");
      row.Set("UUID", Value{uuid.empty() ? "other" + std::to_string(i) : uuid});
      row.Set("NAME", Value{"p" + std::to_string(i)});
      row.Set("WIN", Value{std::int64_t{win}});
      row.Set("CONSECUTIVE", Value{std::int64_t{streak}});
      ASSERT_TRUE(store.Save(row, "writer" + std::to_string(i), "id-" + uuid + std::to_string(i)).ok);
    }
  }
  static std::string Row0(const char* text) { return TextOf(std::string(kPanel) + "Scroll/Content/Row0/" + text); }
};

TEST_F(BattleRankingTest, OpeningsUpsertOneRowKeyedByAHashOfTheIdentity) {
  SetRecord("たろう", 0, 0, 0);
  Open();
  SetRecord("たろう", 3, 1, 2);
  Open();

  auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 1u);
  // The identity itself may stand as the row's owner, but not in a field: the loop below looks for
  // 4b5a, a piece of it, in each field's text.
  EXPECT_EQ(rows[0].owner, kIdentityA);
  EXPECT_EQ(rows[0].TextOf("UUID"), RankingUuid(kIdentityA));
  EXPECT_NE(RankingUuid(kIdentityA), RankingUuid(kIdentityB));
  for (const auto& [field, value] : rows[0].fields)
    EXPECT_EQ(platform::mobile_backend::TextForm(value).find("4b5a"), std::string::npos) << field;
  EXPECT_EQ(rows[0].IntegerOf("WIN"), 3);
  EXPECT_EQ(rows[0].IntegerOf("LOSE"), 1);
  EXPECT_EQ(rows[0].IntegerOf("CONSECUTIVE"), 2);
  EXPECT_EQ(rows[0].TextOf("NAME"), "たろう");
  EXPECT_EQ(rows[0].TextOf("DEVICETYPE"), "Android");
}

TEST_F(BattleRankingTest, AQuickReopenBeforeAnyAnswerStillLeavesOneRow) {
  SetRecord("たろう", 1, 0, 1);
  for (int i = 0; i < 2; ++i) {
    // The popup is destroyed in its own opening callback, before answers can come back. Two such
    // openings and a normal one must still end in a single row, so creating the row cannot depend
    // on having seen an earlier answer.
    PelbinExtensions::Open<PopupBattleRanking>(Popups::PopupBattleRanking,
                                               [](engine::Ref<PopupBattleRanking> p) { engine::Destroy(p->Owner()); });
    engine::Engine::Step();
  }
  Open();
  EXPECT_EQ(StoredRows().size(), 1u);
}

TEST_F(BattleRankingTest, TwoInstancesSeeEachOtherAroundThemAndInTheTop100) {
  SetRecord("あいこ", 5, 0, 5);
  Open();
  // Starts the second player with an empty save of its own; the first player's row stays in the
  // shared file, with 5 wins against 2.
  StartInstance("b", kIdentityB);
  SetRecord("<b>ぼく</b>", 2, 3, 0);
  Open();

  EXPECT_EQ(TextOf(std::string(kPanel) + "MyRank"), "2位");
  EXPECT_EQ(TextOf(std::string(kPanel) + "MyPoint"), "2");
  EXPECT_EQ(Row0("Rank"), "1位");
  EXPECT_EQ(Row0("Name"), "あいこ");
  EXPECT_EQ(Row0("Point"), "5");
  const std::string row1 = std::string(kPanel) + "Scroll/Content/Row1/";
  EXPECT_EQ(TextOf(row1 + "Name"), "<b>ぼく</b>");
  EXPECT_FALSE(ui::driver::Find(row1 + "Name")->GetComponent<ui::Text>()->richText) << "names are plain text";
  EXPECT_EQ(TextOf(row1 + "Rank"), "2位");
  EXPECT_EQ(TextOf(std::string(kPanel) + "Scroll/Content/Row2/Point"), "");
  // The label names the view that a press leads to, not the one being shown.
  EXPECT_EQ(TextOf(std::string(kPanel) + "FetchButton/Label"), "上位100位を表示");

  ASSERT_TRUE(Press(std::string(kPanel) + "FetchButton"));
  Settle();
  EXPECT_EQ(TextOf(std::string(kPanel) + "FetchButton/Label"), "自分のランク付近を表示");
  EXPECT_EQ(TextOf(std::string(kPanel) + "MyRank"), "2位");
  EXPECT_EQ(TextOf(row1 + "Point"), "2");
}

TEST_F(BattleRankingTest, BelowTheTop100TheTopViewFindsNoRankAndTurnsTheToggleOff) {
  // 120 players with 9 wins each stand above the player's single win, which makes the player 121st
  // and keeps the row out of the first 100.
  StoreOthers(120, 9, 0);
  SetRecord("たろう", 1, 0, 0);
  auto popup = Open();
  EXPECT_EQ(TextOf(std::string(kPanel) + "MyRank"), "121位");
  // The first row is 121 - 50 + 1 = 72.
  EXPECT_EQ(Row0("Rank"), "72位") << "the window starts 50 above the estimate";

  ASSERT_TRUE(Press(std::string(kPanel) + "FetchButton"));
  Settle();
  EXPECT_EQ(TextOf(std::string(kPanel) + "MyRank"), "ランクが見つかりませんでした");
  EXPECT_EQ(Row0("Rank"), "1位");
  EXPECT_FALSE(popup->ranking->m_FetchButton->interactable);
}

TEST_F(BattleRankingTest, ARowOfThePlayersKeyWrittenByAnotherIdentityIsLeftAlone) {
  // The foreign row carries the player's key but another owner. Looking up by key alone would
  // overwrite it, so a second row must appear, and the 50 wins rank above the player's 1.
  StoreOthers(1, 50, 50, RankingUuid(kIdentityA));
  SetRecord("たろう", 1, 0, 0);
  Open();
  auto rows = StoredRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].IntegerOf("WIN"), 50);
  EXPECT_EQ(rows[1].owner, kIdentityA);
  EXPECT_EQ(rows[1].IntegerOf("WIN"), 1);
  EXPECT_EQ(TextOf(std::string(kPanel) + "MyRank"), "2位");
}

TEST_F(BattleRankingTest, SwitchingToTheStreakRankingFindsThePlayerAboveTheWinsWindow) {
  // The others lead by wins, 4 to 1, but have no streak. The player is therefore 201st in one
  // ranking and 1st in the other, far outside the window loaded for wins, so switching must work
  // out the position anew.
  StoreOthers(200, 4, 0);
  SetRecord("たろう", 1, 0, 3);
  Open();
  EXPECT_EQ(TextOf(std::string(kPanel) + "MyRank"), "201位");
  ASSERT_TRUE(Press(std::string(kPanel) + "SwitchButton"));
  Settle();
  EXPECT_EQ(TextOf(std::string(kPanel) + "Title"), "連勝ランキング");
  EXPECT_EQ(TextOf(std::string(kPanel) + "SwitchButton/Label"), "勝利数ランキング");
  EXPECT_EQ(TextOf(std::string(kPanel) + "MyPoint"), "3");
  EXPECT_EQ(TextOf(std::string(kPanel) + "MyRank"), "1位");
}

TEST_F(BattleRankingTest, RowsOfOtherClientsWithScoresNoGameGivesAreLeftOutAndLongNamesCut) {
  {
    // The inner block closes this store before the popup opens the same file through the game.
    MobileStore store;
    ASSERT_FALSE(store.Open(BackendFile(), true));
    // Four rows carry scores that are not plausible win counts: too large, negative or fractional.
    // Just the row with 7 wins is valid, so it must come first and the player with 3 second.
    const std::pair<const char*, Value> others[] = {{"huge", Value{1e19}},
                                                    {"negative", Value{-5.0}},
                                                    {"half", Value{2.5}},
                                                    {"long", Value{std::int64_t{7}}},
                                                    {"beyond", Value{1'000'000'000.0}}};
    for (const auto& [name, win] : others) {
      Row row("BATTLERANKING");
      row.Set("UUID", Value{std::string(name)});
      // The 60,000 characters stand for a name that did not pass through the game's name field.
      row.Set("NAME", Value{std::string(name) == "long" ? std::string(60'000, 'x') : std::string(name)});
      row.Set("WIN", win);
      row.Set("CONSECUTIVE", Value{std::int64_t{0}});
      ASSERT_TRUE(store.Save(row, std::string("writer-") + name, std::string("id-") + name).ok);
    }
  }
  SetRecord("たろう", 3, 0, 0);
  Open();
  ASSERT_TRUE(Press(std::string(kPanel) + "FetchButton"));
  Settle();

  EXPECT_EQ(Row0("Name"), "xxxxxxxxxx") << "cut to the name field's 10 characters";
  EXPECT_EQ(Row0("Point"), "7");
  const std::string row1 = std::string(kPanel) + "Scroll/Content/Row1/";
  EXPECT_EQ(TextOf(row1 + "Name"), "たろう");
  EXPECT_EQ(TextOf(std::string(kPanel) + "Scroll/Content/Row2/Name"), "") << "no other row is shown";
}

TEST(BattleRankingScroll, ThePositionIsFixedForEveryWindow) {
  // The position runs from 1 at the top downwards. For rank 250 in 201 to 300 it is 1 - 0.99 * 49
  // / 99 = 0.51, where 49 is the distance from the first rank and 99 the length of the window.
  // Rank 3 stays at the top.
  const struct {
    int rank, first, last;
    float position;
  } cases[] = {{30, 1, 100, 1 - 25.0f / 91},
               {250, 201, 300, 1 - 0.99f * 49 / 99},
               {3, 1, 100, 1},
               {152, 152, 152, 1},
               {60, 60, 60, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    const float p = BattleRanking::ScrollPositionFor(c.rank, c.first, c.last);
    // A window of one row has first equal to last, so a division by its length would not be
    // finite; those cases must give 1.
    ASSERT_TRUE(std::isfinite(p));
    EXPECT_NEAR(p, c.position, 1e-5);
  }
}

TEST(RankingPoints, AreWholeNumbersWithDigitGrouping) {
  // Fractions are rounded, so 2.6 gives 3. Values too large for the display are held at
  // 1,000,000,000,000,000 in either direction, which keeps 1e19 and -3e38 away from an integer
  // conversion that would overflow.
  const std::pair<float, const char*> cases[] = {{0, "0"},
                                                 {999, "999"},
                                                 {1000, "1,000"},
                                                 {1234567, "1,234,567"},
                                                 {-4500, "-4,500"},
                                                 {2.6f, "3"},
                                                 {1e19f, "1,000,000,000,000,000"},
                                                 {-3e38f, "-1,000,000,000,000,000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(GroupedWholeNumber(value), text) << value;
}
