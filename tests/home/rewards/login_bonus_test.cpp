/*
 * Follows the daily login bonus from the stored record to the popup, the video offer and the cloud
 * backup. A test saves a record, sets the local clock and enters Home; on a bonus day the rewards
 * and the new date are saved before the popup appears. Closing the popup leads to the offer of one
 * more paper for a video, which is declined or watched. Later days are reached by moving the clock
 * and entering Home again, because the day is checked on entry and not while the screen stays
 * open.
 */
#include "home/rewards/login_bonus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cloud/backup/player_data_backup.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "home/rewards/popup_login_bonus.h"
#include "platform/analytics/analytics.h"
#include "platform/backend/backend.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "service_logic/mobile_backend/mobile_store.h"
#include "support/home_rewards_fixture.h"
#include "support/playing_sounds.h"
#include "support/sent_events.h"

namespace ads = platform::ads;
using engine::Engine;

namespace {

constexpr const char* kVideoOffer = "CMを見て\nさらにもう1つ\nカンニングペーパーを獲得する?";

class LoginBonusTest : public HomeRewardsFixture {
 protected:
  // The "ItemCount" of the last "CheatPaper" event; nothing when none was sent.
  static std::optional<int> LastItemCount() {
    // Each match overwrites the one before, so the latest event wins. The result stays empty
    // without a match, which lets a test tell "not sent" from a count of 0.
    std::optional<int> count;
    for (const auto& event : platform::analytics::SentEvents())
      if (event.name == "CheatPaper" && event.parameters.size() == 1 && event.parameters[0].first == "ItemCount")
        count = std::get<int>(event.parameters[0].second);
    return count;
  }
  // Also serves for the opposite check: a false result means that the popup stayed away for ten
  // frames.
  static bool BonusShown() { return StepUntilShown(std::string(kBonus) + "Progress"); }
  static bool StepUntilShown(const std::string& path) {
    for (int i = 0; i < 10 && !ui::driver::IsShown(path); ++i) Engine::Step();
    return ui::driver::IsShown(path);
  }
  // Taps the announcements away and closes the popup, which opens the video offer.
  static void CloseBonus() {
    DismissAnnouncements();
    ASSERT_TRUE(ui::driver::Press(std::string(kBonus) + "Close"));
    ASSERT_TRUE(StepUntilShown(std::string(kMessage) + "Message"));
    EXPECT_EQ(ui::driver::TextOf(std::string(kMessage) + "Message"), kVideoOffer);
  }
  static void DeclineVideo() {
    ASSERT_TRUE(ui::driver::Press(std::string(kMessage) + "Close"));
    // The message is gone only after a further frame, so one is stepped before looking for it.
    Engine::Step();
    EXPECT_FALSE(ui::driver::Find("PopupMessage"));
  }
};

using LoginBonusCycle = LoginBonusTest;
using LoginBonusDates = LoginBonusTest;
using LoginBonusName = LoginBonusTest;
using LoginBonusVideo = LoginBonusTest;
using LoginBonusBackup = LoginBonusTest;

}  // namespace

// Walks through a whole cycle and into the next. The fifth day adds a diamond and a second
// announcement and stores a count of 0, so the sixth day starts again with one mark. From 3
// papers, 2 stamina and 7 diamonds the six days lead to 9, 8 and 8.
TEST_F(LoginBonusCycle, DaysOneToSixGrantSaveAndPresentTheirRewards) {
  SaveRecord([](PlayerDataEntity& r) {
    r.Coin = 3;
    r.Stamina = 2;
    r.Diamond = 7;
  });
  struct Day {
    std::string progress;
    int marks;
    int diamonds;  // granted on that day
    int savedCount;
    std::vector<std::string> announcements;
  };
  const std::string remaining = "回ログインで\nボーナス獲得!";
  // The number in the text is five minus the marks shown: one mark leaves 4 logins to go.
  const Day days[] = {
      {"あと4" + remaining, 1, 0, 1, {"ログインボーナス"}},
      {"あと3" + remaining, 2, 0, 2, {"ログインボーナス"}},
      {"あと2" + remaining, 3, 0, 3, {"ログインボーナス"}},
      {"あと1" + remaining, 4, 0, 4, {"ログインボーナス"}},
      {"ボーナス獲得!", 5, 1, 0, {"ログインボーナス", "連続ログインボーナス"}},
      {"あと4" + remaining, 1, 0, 1, {"ログインボーナス"}},
  };
  int coin = 3, diamond = 7;
  float stamina = 2;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("day " + std::to_string(i + 1));
    const auto& d = days[i];
    if (i == 0) {
      ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 1, 9)));
    } else {
      // Only the first day launches the game; the others move the clock on a day and come back to
      // Home in the same run, so state kept in memory is tested too.
      SetLocalNow(Local(2026, 3, 1 + i, 9));
      ASSERT_NO_FATAL_FAILURE(ReenterHome());
    }
    ASSERT_TRUE(BonusShown());
    // Compared before coin is raised, because the event carries the count from before the grant: 3
    // on the first day, although the record already holds 4.
    EXPECT_EQ(LastItemCount(), coin) << "the papers before the bonus";
    coin += 1;
    stamina += 1;
    diamond += d.diamonds;

    EXPECT_EQ(ui::driver::TextOf(std::string(kBonus) + "Progress"), d.progress);
    EXPECT_EQ(ShownMarks(), d.marks);
    // The record in memory and the saved one must agree while the popup is still open.
    for (const auto& record : {Record(), SavedRecord()}) {
      EXPECT_EQ(record.Coin, coin);
      EXPECT_FLOAT_EQ(record.Stamina, stamina);
      EXPECT_EQ(record.Diamond, diamond);
      EXPECT_EQ(record.ContinuousLoginCount, d.savedCount);
      EXPECT_EQ(record.DiaryAdCount, 10);
      // The fixed "0" before the day holds for one-digit days, which six days from the 1st stay
      // within.
      EXPECT_EQ(record.LastLoginDate, "2026/03/0" + std::to_string(i + 1));
    }
    EXPECT_EQ(ui::driver::TextOf("PlayerCore/Header/Paper/Count"), std::to_string(coin));
    EXPECT_EQ(DismissAnnouncements(), d.announcements);
    ASSERT_NO_FATAL_FAILURE(CloseBonus());
    ASSERT_NO_FATAL_FAILURE(DeclineVideo());
    EXPECT_EQ(Record().Coin, coin) << "declining the video changes nothing";
    // Lowers the count so that the next day's check for 10 proves it was refilled and not merely
    // left alone.
    Record().DiaryAdCount = 2;  // views spent during the day
  }
}

TEST_F(LoginBonusCycle, TheDaysItemsAreSavedWithTheDaySoAGameStoppedBeforeThePopupKeepsThem) {
  SaveRecord([](PlayerDataEntity& r) {
    r.Coin = 3;
    r.Stamina = 1;
    r.ContinuousLoginCount = 4;
  });
  // Start-up is spelled out here instead of using LaunchAt, so that the test can halt at the first
  // frame in which the date is recorded, before the popup is created.
  RestartGame();
  // The offset is in minutes: 9 * 60 is 540, nine hours ahead of universal time.
  base::WallClock::SetTimeZone(base::TimeZone::Fixed(9 * 60));
  SetLocalNow(Local(2026, 3, 5, 8));
  Boot();
  ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
  // Stops as soon as the date is set; the limit of 600 frames keeps a start that never grants the
  // bonus from looping forever.
  for (int frame = 0; frame < 600 && Record().LastLoginDate.empty(); ++frame) Engine::Step();
  ASSERT_EQ(Record().LastLoginDate, "2026/03/05");
  EXPECT_FALSE(ui::driver::Find("PopupLoginBonus")) << "the popup comes in a later frame";
  EXPECT_EQ(LastItemCount(), 3);

  // The game is killed here, before the popup exists.
  const auto saved = SavedRecord();
  // A stored count of 4 makes this the fifth day: 3 papers become 4, 1 stamina becomes 2, one
  // diamond is added and the count returns to 0.
  EXPECT_EQ(saved.Coin, 4);
  EXPECT_FLOAT_EQ(saved.Stamina, 2);
  EXPECT_EQ(saved.Diamond, 1);
  EXPECT_EQ(saved.ContinuousLoginCount, 0);

  // Half an hour later on the same day, so the saved date has to stop a second grant.
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5, 8, 30)));
  Engine::StepSeconds(1);
  EXPECT_FALSE(ui::driver::Find("PopupLoginBonus")) << "the day is already taken";
  EXPECT_EQ(Record().Coin, 4);
  EXPECT_EQ(Record().Diamond, 1);
}

TEST_F(LoginBonusCycle, AStoredCountOfFiveOrMoreIsTheFifthDay) {
  // Neither 5 nor 12 is a count the six-day cycle stores; both must act like 4, showing five marks
  // and then returning to 0, without running past the last slot.
  for (int stored : {5, 12}) {
    SCOPED_TRACE("stored count " + std::to_string(stored));
    SaveRecord([stored](PlayerDataEntity& r) { r.ContinuousLoginCount = stored; });
    ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5)));
    ASSERT_TRUE(BonusShown());
    EXPECT_EQ(ui::driver::TextOf(std::string(kBonus) + "Progress"), "ボーナス獲得!");
    EXPECT_EQ(ShownMarks(), 5);
    EXPECT_EQ(SavedRecord().Diamond, 1);
    EXPECT_EQ(SavedRecord().ContinuousLoginCount, 0);
  }
}

TEST_F(LoginBonusDates, WhetherAVisitIsABonusDayFollowsTheStoredDateOnTheLocalCalendar) {
  struct Case {
    const char* what;
    const char* stored;
    base::DateTime now;
    bool bonus;
    const char* dateAfter;
  };
  // A bonus needs a stored date earlier than today's local date, or one that cannot be read as a
  // date. Whole dates are compared, so the 5th of February does not pass for the 5th of March.
  // With no bonus the stored date stays, even one in the future; with a bonus it is rewritten with
  // two-digit month and day.
  const Case cases[] = {
      {"first visit", "", Local(2026, 3, 5), true, "2026/03/05"},
      {"same day, last second", "2026/03/05", Local(2026, 3, 5, 23, 59, 57), false, "2026/03/05"},
      {"the 5th, then the 5th of the next month", "2026/02/05", Local(2026, 3, 5), true, "2026/03/05"},
      {"after a week away", "2026/02/26", Local(2026, 3, 5), true, "2026/03/05"},
      {"clock set back before the stored date", "2026/03/10", Local(2026, 3, 5), false, "2026/03/10"},
      {"one-digit month and day", "2026/3/4", Local(2026, 3, 5), true, "2026/03/05"},
      {"not a date", "きのう", Local(2026, 3, 5), true, "2026/03/05"},
      {"no such day", "2026/02/30", Local(2026, 3, 5), true, "2026/03/05"},
      // 01:30 in Japan is still the 4th in universal time.
      {"local date ahead of universal", "2026/03/04", Local(2026, 3, 5, 1, 30), true, "2026/03/05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveRecord([&](PlayerDataEntity& r) {
      r.LastLoginDate = c.stored;
      r.ContinuousLoginCount = 2;
      r.Coin = 5;
    });
    ASSERT_NO_FATAL_FAILURE(LaunchAt(c.now));
    EXPECT_EQ(BonusShown(), c.bonus);
    EXPECT_EQ(SavedRecord().LastLoginDate, c.dateAfter);
    // Only bonus days move the count, from 2 to 3, and missed days do not reset it.
    EXPECT_EQ(SavedRecord().ContinuousLoginCount, c.bonus ? 3 : 2) << "the count continues after a break";
    EXPECT_EQ(SavedRecord().Coin, c.bonus ? 6 : 5);
  }
}

TEST_F(LoginBonusDates, ASetBackClockWaitsUntilTheStoredDateHasPassed) {
  SaveRecord([](PlayerDataEntity& r) { r.LastLoginDate = "2026/03/10"; });
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5)));
  EXPECT_FALSE(BonusShown());
  SetLocalNow(Local(2026, 3, 10, 20));
  ASSERT_NO_FATAL_FAILURE(ReenterHome());
  EXPECT_FALSE(BonusShown()) << "the stored day itself";
  // One second into the 11th is enough: the calendar day decides, not the hours since the last
  // visit.
  SetLocalNow(Local(2026, 3, 11, 0, 0, 1));
  ASSERT_NO_FATAL_FAILURE(ReenterHome());
  EXPECT_TRUE(BonusShown());
  EXPECT_EQ(Record().LastLoginDate, "2026/03/11");
}

TEST_F(LoginBonusDates, MidnightMakesTheNextEntryIntoHomeABonusDay) {
  SaveRecord([](PlayerDataEntity&) {});
  // Half a minute before midnight leaves room to close the popup and enter Home again while it is
  // still the 5th.
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5, 23, 59, 30)));
  ASSERT_TRUE(BonusShown());
  ASSERT_NO_FATAL_FAILURE(CloseBonus());
  ASSERT_NO_FATAL_FAILURE(DeclineVideo());
  ASSERT_NO_FATAL_FAILURE(ReenterHome());
  EXPECT_FALSE(BonusShown()) << "still the 5th";

  // Midnight passes while the player stays on the home screen: the check waits for an entry.
  SetLocalNow(Local(2026, 3, 5, 23, 59, 58));
  // Five seconds from 23:59:58 carry the clock to 00:00:03 on the 6th.
  Engine::StepSeconds(5);
  EXPECT_FALSE(ui::driver::Find("PopupLoginBonus"));
  ASSERT_NO_FATAL_FAILURE(ReenterHome());
  ASSERT_TRUE(BonusShown());
  EXPECT_EQ(Record().LastLoginDate, "2026/03/06");
  // The 5th stored 1 and the 6th makes it 2.
  EXPECT_EQ(Record().ContinuousLoginCount, 2);
}

TEST_F(LoginBonusName, WithoutANameOnlyTheNamePromptOpensAndTheBonusComesAtTheNextVisit) {
  SaveRecord([](PlayerDataEntity& r) { r.UserName = ""; });
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5)));
  // The name popup is asked for by its key: it opens where its template exists, else its
  // creation fails with a log line.
  EXPECT_TRUE(ui::driver::Find("PopupNameSetting") ||
              LogCount("ポップアップを生成できませんでした: PopupNameSetting") == 1);
  EXPECT_FALSE(BonusShown());
  // The date must stay empty, because storing it now would use up the day and the visit after
  // naming would bring no bonus.
  EXPECT_EQ(SavedRecord().LastLoginDate, "");
  EXPECT_EQ(SavedRecord().ContinuousLoginCount, 0);
  EXPECT_EQ(SavedRecord().Coin, 0);
  EXPECT_FALSE(LastItemCount());

  Record().UserName = "花子";  // what the name popup saves
  // The name is saved before Home is entered again, and the clock is not moved: the bonus arrives
  // on the same day.
  SVC::PlayerData()->SavePlayerData();
  ASSERT_NO_FATAL_FAILURE(ReenterHome());
  ASSERT_TRUE(BonusShown());
  EXPECT_EQ(ShownMarks(), 1);
  EXPECT_EQ(Record().Coin, 1);
}

TEST_F(LoginBonusVideo, AWatchedVideoAfterTheBonusGivesOneMorePaperAndTheMusicBack) {
  SaveRecord([](PlayerDataEntity&) {});
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5)));
  ASSERT_TRUE(BonusShown());
  ASSERT_NO_FATAL_FAILURE(CloseBonus());
  ASSERT_TRUE(TapMessageOk());
  EXPECT_TRUE(ads::Network::IsShowing());
  EXPECT_EQ(EventCount("AdVideo", "LoginBonus"), 1);
  // The music is silent while the video shows; "main" has to be back once the reward is delivered.
  EXPECT_EQ(PlayingMusic(), "");
  EXPECT_EQ(Record().Coin, 1) << "nothing before the reward";

  ASSERT_TRUE(ads::Network::FinishVideo());
  Deliver();
  EXPECT_EQ(Record().Coin, 2);
  EXPECT_EQ(SavedRecord().Coin, 2);
  EXPECT_EQ(ui::driver::TextOf("PlayerCore/Header/Paper/Count"), "2");
  EXPECT_EQ(PlayingMusic(), "main");
  // Exactly one announcement is expected, because CloseBonus already cleared those of the day's
  // own bonus.
  EXPECT_EQ(DismissAnnouncements(), std::vector<std::string>{"ログインボーナス"});
  Engine::StepSeconds(1);
  EXPECT_EQ(LogCount("カンニングペーパーを獲得"), 2) << "the day's paper and the video's";
}

TEST_F(LoginBonusBackup, ABonusDayBacksUpTheRecordAndThePopupWithoutABackupSendsNone) {
  SaveRecord([](PlayerDataEntity& r) { r.Coin = 3; });
  const auto backedUpPapers = [] {
    // Pending requests are flushed before the database is opened, or the row could still lack the
    // latest backup.
    EXPECT_TRUE(platform::mobile_backend::Client().Flush());
    platform::mobile_backend::MobileStore store;
    // Open gives a value that tests true on failure, hence EXPECT_FALSE.
    EXPECT_FALSE(store.Open(platform::backend::DatabasePath(), false));
    const auto rows = store.Find(platform::mobile_backend::Query("PLAYERDATA"), {}, true).value;
    EXPECT_EQ(rows.size(), 1u);
    // An empty result gives no value, so a missing row fails the comparison with 4 instead of
    // reading past the end.
    return rows.empty() ? std::optional<std::int64_t>{} : rows[0].IntegerOf("03_PAPER");
  };
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 1, 9)));
  ASSERT_TRUE(BonusShown());
  EXPECT_EQ(backedUpPapers(), 4) << "the papers after the day's bonus";
  ASSERT_NO_FATAL_FAILURE(CloseBonus());
  ASSERT_NO_FATAL_FAILURE(DeclineVideo());

  // Presented where no backup lives (it does not outlive Home), the popup sends none.
  SVC::Scene()->LoadScene(Scenes::Shop);
  ASSERT_TRUE(StepUntilScene("Shop"));
  // Confirms the condition this part depends on: leaving Home has removed the backup object, so
  // the popup finds none when it is opened directly.
  ASSERT_FALSE(PlayerDataBackup::main);
  PelbinExtensions::Open<PopupLoginBonus>(Popups::PopupLoginBonus,
                                          [](engine::Ref<PopupLoginBonus> popup) { popup->Init(2); });
  ASSERT_TRUE(BonusShown());
  EXPECT_EQ(backedUpPapers(), 4) << "no backup was sent";
}
